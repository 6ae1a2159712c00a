// The waiting fruit: when it appears, what it can be, where it starts, how far it can be
// aimed, and that no fruit appears once the game is over.
#include <gtest/gtest.h>

#include <set>

#include "runtime/ui/ui_image.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

class FruitSpawn : public FruitMergeTest {};

TEST_F(FruitSpawn, FirstFruitAppearsHalfASecondAfterTheStartAtTheSpawnPoint) {
  StartGame();
  Seconds(0.45f);
  EXPECT_EQ(fm->CurFruit(), nullptr);
  EXPECT_FALSE(fm->isCanSpawn());
  Seconds(0.1f);
  Fruit* first = fm->CurFruit();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(fm->isCanSpawn());
  EXPECT_FALSE(fm->isFalled());
  EXPECT_EQ(first->transform()->position().x, spawn->position().x);
  EXPECT_EQ(first->transform()->position().y, spawn->position().y);
  // Waiting: frozen, its collider off, scaled to 0.8.
  EXPECT_EQ(first->rigidbody2D()->bodyType(), RigidbodyType2D::Static);
  EXPECT_FALSE(first->circleCollider2D()->enabled());
  EXPECT_FLOAT_EQ(first->transform()->localScale().x, GameConfig::FRUIT_SCALE);
}

TEST_F(FruitSpawn, NextFruitComesHalfASecondAfterAReleaseAtTheSpawnPointNotWhereTheLastFell) {
  StartGame();
  Seconds(0.6f);
  Fruit* first = fm->CurFruit();
  ASSERT_NE(first, nullptr);
  Press(0);
  MoveTo(-2);
  Release(-2);
  EXPECT_TRUE(fm->isFalled());
  EXPECT_FALSE(fm->isCanSpawn());
  EXPECT_EQ(first->rigidbody2D()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_TRUE(first->circleCollider2D()->enabled());
  EXPECT_EQ(fm->CurFruit(), first);  // kept until the next one replaces it

  // A second release while it falls orders nothing more.
  Press(1);
  Release(1);
  Seconds(0.4f);
  EXPECT_EQ(fm->CurFruit(), first);
  Seconds(0.1f);
  Fruit* second = fm->CurFruit();
  ASSERT_NE(second, first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform()->position().x, spawn->position().x);
  Seconds(2);
  EXPECT_EQ(fm->CurFruit(), second);
}

TEST_F(FruitSpawn, OnlyTheThreeSmallestKindsAreSpawned) {
  StartGame();
  std::set<FruitSeriesType> seen;
  for (int i = 0; i < 30; ++i) {
    Seconds(0.55f);
    ASSERT_NE(fm->CurFruit(), nullptr) << "drop " << i;
    seen.insert(fm->CurFruit()->FruitType());
    // Spread over the box so the pile stays low.
    Drop(-2.8f + 0.19f * static_cast<float>(i));
  }
  EXPECT_EQ(seen, (std::set<FruitSeriesType>{FruitSeriesType::Mangosteen, FruitSeriesType::Apple, FruitSeriesType::Orange}));
}

TEST_F(FruitSpawn, AimingStopsWithTheColliderRadiusInsideTheScreenEdges) {
  StartGame();
  Seconds(0.6f);
  Fruit* f = fm->CurFruit();
  ASSERT_NE(f, nullptr);
  float r = f->GetRadius();  // the collider's own radius, without the 0.8 scale
  EXPECT_FLOAT_EQ(r, FruitRadius(f->FruitType()));
  EXPECT_NEAR(fm->leftLimit(), -FruitMergeLayout::kHalfWidth, 1e-4f);
  EXPECT_NEAR(fm->rightLimit(), FruitMergeLayout::kHalfWidth, 1e-4f);
  const float y = f->transform()->position().y;

  Press(0);
  // The frame the pointer goes down moves nothing.
  EXPECT_EQ(f->transform()->position().x, 0);
  Pointer(InputEvent::Kind::PointerMove, {-50, 500});
  Step();
  EXPECT_NEAR(f->transform()->position().x, fm->leftLimit() + r, 1e-4f);
  EXPECT_EQ(f->transform()->position().y, y);  // sideways only
  Pointer(InputEvent::Kind::PointerMove, {static_cast<float>(engine.screenSize().x) + 80, 200});
  Step();
  EXPECT_NEAR(f->transform()->position().x, fm->rightLimit() - r, 1e-4f);
  MoveTo(1.0f);
  EXPECT_NEAR(f->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_EQ(f->transform()->position().y, y);
}

TEST_F(FruitSpawn, ClampKeepsTheFruitsHeightAndTheGivenDepth) {
  StartGame();
  Seconds(0.6f);
  ASSERT_NE(fm->CurFruit(), nullptr);
  float r = fm->CurFruit()->GetRadius();
  Vec3 clamped = fm->ClampFruitPos({-100, 7, 3});
  EXPECT_NEAR(clamped.x, fm->leftLimit() + r, 1e-4f);
  EXPECT_EQ(clamped.y, fm->CurFruit()->transform()->position().y);
  EXPECT_EQ(clamped.z, 3);
}

TEST_F(FruitSpawn, NoFruitIsSpawnedAfterGameOverEvenWhenTheWaitWasRunning) {
  StartGame();
  Seconds(0.6f);
  // A fruit held with its top on the line ends the game 3 s from now.
  Place(FruitSeriesType::Apple, {2.5f, layout().warningY}, true);
  Seconds(2.8f);
  Drop(0);  // the spawn wait runs while the game ends
  ASSERT_FALSE(fm->isCanSpawn());
  Fruit* dropped = fm->CurFruit();
  Seconds(0.3f);
  ASSERT_TRUE(gm->GameOver());
  Seconds(2);
  EXPECT_EQ(fm->CurFruit(), dropped);
  EXPECT_FALSE(fm->isCanSpawn());
  for (Fruit* f : FruitsInPlay()) ADD_FAILURE() << "a fruit is still live after game over: " << FruitSeriesName(f->FruitType());
}

TEST_F(FruitSpawn, APressOnTheLobbyButtonNeitherAimsNorDrops) {
  StartGame();
  Seconds(0.6f);
  Fruit* f = fm->CurFruit();
  ASSERT_NE(f, nullptr);
  GameObject* home = GameObject::Find("UI/Canvas/UIGamePanel/HomeButton");
  ASSERT_NE(home, nullptr);
  // Down on the button, dragged into the box and let go there.
  Pointer(InputEvent::Kind::PointerDown, {60, 60});
  Step();
  MoveTo(-2);
  Release(-2);
  EXPECT_FALSE(fm->isFalled());
  EXPECT_EQ(f->transform()->position().x, 0);
  EXPECT_EQ(f->rigidbody2D()->bodyType(), RigidbodyType2D::Static);
}

TEST_F(FruitSpawn, TheNextFruitShownBesideTheWaitingOneIsTheOneThatComes) {
  StartGame();
  Transform* ui = GameObject::Find("UI")->transform();
  auto* picture = ui->Find(FruitGuide::kNextFruitPath)->GetComponent<UiImage>();
  EXPECT_FALSE(picture->enabled());  // nothing drawn before the first fruit
  Seconds(0.6f);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(fm->hasNextKind());
    FruitSeriesType shown = fm->NextKind();
    EXPECT_TRUE(picture->enabled());
    EXPECT_EQ(picture->sprite, FruitPicture(shown)) << "drop " << i;
    EXPECT_LT(static_cast<int>(shown), 3);
    Drop(-2.8f + 0.5f * static_cast<float>(i));
    Seconds(0.55f);
    ASSERT_NE(fm->CurFruit(), nullptr);
    EXPECT_EQ(fm->CurFruit()->FruitType(), shown) << "drop " << i;
  }
}

// A second finger used to take over: the waiting fruit jumped to it, and lifting it dropped the
// fruit while the first finger was still down.
TEST_F(FruitSpawn, SecondFingerNeitherTakesTheAimNorDropsTheFruit) {
  using Kind = InputEvent::Kind;
  StartGame();
  Seconds(0.6f);
  Fruit* f = fm->CurFruit();
  ASSERT_NE(f, nullptr);
  Transform* aim = GameObject::Find("World")->transform()->Find("AimLine");
  ASSERT_NE(aim, nullptr);
  Finger(Kind::PointerDown, 0, -1);
  Finger(Kind::PointerMove, 0, -1.5f);
  EXPECT_NEAR(f->transform()->position().x, -1.5f, 1e-3f);
  Finger(Kind::PointerDown, 1, 2);
  Finger(Kind::PointerMove, 1, 2.5f);
  Finger(Kind::PointerMove, 0, -1.2f);
  EXPECT_NEAR(f->transform()->position().x, -1.2f, 1e-3f);
  EXPECT_NEAR(aim->position().x, -1.2f, 1e-3f);
  Finger(Kind::PointerUp, 1, 2.5f);
  EXPECT_FALSE(fm->isFalled());
  EXPECT_EQ(f->rigidbody2D()->bodyType(), RigidbodyType2D::Static);
  EXPECT_TRUE(aim->gameObject()->activeSelf());
  Finger(Kind::PointerUp, 0, -1.2f);
  EXPECT_TRUE(fm->isFalled());
  EXPECT_EQ(f->rigidbody2D()->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_NEAR(f->transform()->position().x, -1.2f, 0.05f);
  EXPECT_FALSE(aim->gameObject()->activeSelf());

  // The next fruit answers to whichever finger comes down first, also a later one.
  Seconds(0.6f);
  Fruit* next = fm->CurFruit();
  ASSERT_NE(next, f);
  Finger(Kind::PointerDown, 1, 1);
  Finger(Kind::PointerMove, 1, 1.5f);
  EXPECT_NEAR(next->transform()->position().x, 1.5f, 1e-3f);
}

}  // namespace
}  // namespace mg::test
