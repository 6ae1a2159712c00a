// The warning line and the game-over judgement, with their delays and thresholds.
#include <gtest/gtest.h>

#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

class FruitGameOver : public FruitMergeTest {
 protected:
  void SetUp() override {
    FruitMergeTest::SetUp();
    StartGame();
  }
  // A held fruit whose top lies `gap` units under the warning line (negative: over it).
  Fruit* AtGap(float gap, FruitSeriesType kind = FruitSeriesType::Apple) {
    Fruit* f = Place(kind, {2.5f, 0}, true);
    SetGap(f, gap);
    return f;
  }
  void SetGap(Fruit* f, float gap) {
    float y = layout().warningY - gap - f->GetRadius();
    f->transform()->SetPosition({f->transform()->position().x, y, 0});
  }
  bool LineShown() const { return GameObject::Find("World/Warningline") != nullptr; }
};

TEST_F(FruitGameOver, WarningLineShowsAfterHalfASecondAndHidesAtOnceWhenThePileDrops) {
  Fruit* f = AtGap(1.4f);
  Step(26);  // 0.41 s
  EXPECT_FALSE(LineShown());
  Step(6);  // 0.5 s
  EXPECT_TRUE(LineShown());
  EXPECT_FALSE(gm->GameOver());
  SetGap(f, 1.6f);
  Step();
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(gm->warningTimer(), 0);
  EXPECT_EQ(gm->overTimer(), 0);
  // Back within range: the delay counts from the start again.
  SetGap(f, 1.4f);
  Step(31);
  EXPECT_FALSE(LineShown());
  Step(1);
  EXPECT_TRUE(LineShown());
}

TEST_F(FruitGameOver, ThreeSecondsOverTheLineEndTheGame) {
  AtGap(-0.01f);  // its top reaches the line
  Step(191);
  EXPECT_FALSE(gm->GameOver());
  Step(1);  // 3.0 s
  EXPECT_TRUE(gm->GameOver());
  EXPECT_TRUE(GameObject::Find("UI/GameOverCanvas/GameOverPopup") != nullptr);
  // Input is ignored now, and every fruit is frozen.
  for (Transform* child : spawn->children()) {
    Fruit* fruit = child->GetComponent<Fruit>();
    EXPECT_EQ(fruit->rigidbody2D()->bodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(fruit->circleCollider2D()->enabled());
  }
}

TEST_F(FruitGameOver, APileSettlingJustUnderTheLineBeforeThreeSecondsStartsTheCountAgain) {
  Fruit* f = AtGap(-0.2f);
  Seconds(2.9f);
  EXPECT_FALSE(gm->GameOver());
  SetGap(f, 0.1f);  // still warned, no longer touching
  Step();
  EXPECT_EQ(gm->overTimer(), 0);
  EXPECT_TRUE(LineShown());
  SetGap(f, -0.01f);
  Seconds(2.9f);
  EXPECT_FALSE(gm->GameOver());
  Seconds(0.2f);
  EXPECT_TRUE(gm->GameOver());
}

TEST_F(FruitGameOver, TheWaitingFruitNeverWarnsNorEndsTheGame) {
  Seconds(0.6f);
  ASSERT_NE(fm->CurFruit(), nullptr);
  // The waiting fruit sits above the line, its collider off.
  Seconds(5);
  EXPECT_FALSE(gm->GameOver());
  EXPECT_FALSE(LineShown());
  EXPECT_FALSE(gm->IsJudgeGameOver());
}

TEST_F(FruitGameOver, TheDroppedFruitCountsForTheEndButNotForTheWarning) {
  Seconds(0.6f);
  Fruit* current = fm->CurFruit();
  ASSERT_NE(current, nullptr);
  current->circleCollider2D()->SetEnabled(true);  // as at release, but held at the top
  Step();
  EXPECT_TRUE(gm->IsJudgeGameOver());
  EXPECT_FALSE(gm->IsGameOverWarning());
  Seconds(4);
  EXPECT_FALSE(gm->GameOver());  // nothing else near the line
  AtGap(1.0f);
  Step();
  EXPECT_TRUE(gm->IsGameOverWarning());
  Seconds(3);
  EXPECT_TRUE(gm->GameOver());
}

}  // namespace
}  // namespace mg::test
