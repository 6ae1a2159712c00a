// Merging: which side of a touching pair handles it, what a merge makes and scores, that a
// fruit merges once at most, and that equal fruits never rest touching.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "fruit_merge/effect.h"
#include "runtime/log.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/physics/collision2d.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

class FruitMerge : public FruitMergeTest {
 protected:
  void SetUp() override {
    FruitMergeTest::SetUp();
    StartGame();
  }
  // The contact as the reporting fruit receives it (no contact points: the merge lands midway).
  static Collision2D ContactWith(Fruit* other) {
    Collision2D col;
    col.gameObject = other->gameObject();
    return col;
  }
};

// Runs a function once, inside a frame, as contact calls run.
class RunInFrame : public Component {
 public:
  explicit RunInFrame(std::function<void()> f) : fn(std::move(f)) {}
  void Update() override {
    if (fn) std::exchange(fn, nullptr)();
  }
  std::function<void()> fn;
};

struct TieCase {
  const char* name;
  Vec2 reporter, other;
  bool handles;
};

class MergeTieBreak : public FruitMerge, public testing::WithParamInterface<TieCase> {};

TEST_P(MergeTieBreak, TheHigherFruitOrOnEqualHeightsTheOneFurtherRightHandlesThePair) {
  const TieCase& c = GetParam();
  Fruit* reporter = Place(FruitSeriesType::Apple, c.reporter, true);
  Fruit* other = Place(FruitSeriesType::Apple, c.other, true);
  bool handled = false;
  GameObject::Create("probe")->AddComponent<RunInFrame>([&] {
    fm->OnCompoundAction(ContactWith(other), reporter);
    handled = reporter->isCompounded() && other->isCompounded();
  });
  Step();
  EXPECT_EQ(handled, c.handles);
  EXPECT_EQ(Score(), c.handles ? 10 : 0);
  EXPECT_EQ(CountOf(FruitSeriesType::Orange), c.handles ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTieBreak,
    testing::Values(TieCase{"OtherLower", {0, 1}, {0, 0.5f}, true}, TieCase{"OtherHigher", {0, 0.5f}, {0, 1}, false},
                    TieCase{"EqualHeightOtherLeft", {1, 0}, {0.5f, 0}, true},
                    TieCase{"EqualHeightOtherRight", {0.5f, 0}, {1, 0}, false},
                    TieCase{"SamePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, false}),
    [](const testing::TestParamInfo<TieCase>& p) { return std::string(p.param.name); });

struct ScoreCase {
  FruitSeriesType kind;
  int points;
};

class MergeScore : public FruitMerge, public testing::WithParamInterface<ScoreCase> {};

TEST_P(MergeScore, APairBecomesOneFruitOfTheNextKindAndScoresTenPerRank) {
  const ScoreCase& c = GetParam();
  int notices = 0;
  gm->scoreManager()->OnValueChanged.AddListener([&notices](int) { ++notices; });
  LogCapture log;
  float r = WorldRadius(c.kind);
  // Side by side in the air, just touching: they merge as they fall.
  Place(c.kind, {-r + 0.001f, 0});
  Place(c.kind, {r - 0.001f, 0.0001f});
  Seconds(0.1f);
  auto next = static_cast<FruitSeriesType>(static_cast<int>(c.kind) + 1);
  EXPECT_EQ(CountOf(c.kind), 0);
  EXPECT_EQ(CountOf(next), 1);
  EXPECT_EQ(Score(), c.points);
  EXPECT_EQ(notices, c.points > 0 ? 1 : 0);  // two Mangosteen score 0 and raise no notice
  EXPECT_TRUE(log.Contains(std::string("合成 ") + FruitSeriesName(c.kind) + " ============"));
  // The merged fruit is in play at once.
  for (Fruit* f : FruitsInPlay()) EXPECT_EQ(f->rigidbody2D()->bodyType(), RigidbodyType2D::Dynamic);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MergeScore,
                         testing::Values(ScoreCase{FruitSeriesType::Mangosteen, 0}, ScoreCase{FruitSeriesType::Apple, 10},
                                         ScoreCase{FruitSeriesType::Kiwi, 40},
                                         ScoreCase{FruitSeriesType::Watermelon, 90}),
                         [](const testing::TestParamInfo<ScoreCase>& p) { return std::string(FruitSeriesName(p.param.kind)); });

TEST_F(FruitMerge, TwoBigWatermelonsStayAsTheyAre) {
  float r = WorldRadius(FruitSeriesType::BigWatermelon);
  const float floor = layout().groundY;
  Place(FruitSeriesType::BigWatermelon, {-r, floor + r});
  Place(FruitSeriesType::BigWatermelon, {r, floor + r});
  Seconds(2);
  EXPECT_EQ(CountOf(FruitSeriesType::BigWatermelon), 2);
  EXPECT_EQ(Score(), 0);
}

TEST_F(FruitMerge, AMergeFlashesAndItsEffectReturnsToThePool) {
  float r = WorldRadius(FruitSeriesType::Apple);
  Place(FruitSeriesType::Apple, {-r + 0.001f, 0});
  Place(FruitSeriesType::Apple, {r - 0.001f, 0.0001f});
  Seconds(0.1f);
  GameObject* flash = GameObject::Find("Effect");
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(flash->GetComponent<Effect>(), nullptr);
  EXPECT_EQ(gm->effectManager()->idleCount(), 0u);
  Seconds(3);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_EQ(gm->effectManager()->idleCount(), 1u);
  // The next merge takes the same flash again.
  Place(FruitSeriesType::Kiwi, {-2, -1});
  Place(FruitSeriesType::Kiwi, {-2 + 2 * WorldRadius(FruitSeriesType::Kiwi) - 0.002f, -1.0001f});
  Seconds(0.1f);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(gm->effectManager()->idleCount(), 0u);
}

// Without the guard the middle fruit merged with both neighbours in one step: two fruits of
// the next kind out of three, and double points.
TEST_F(FruitMerge, FruitTouchingTwoOfItsKindInOneStepMergesOnce) {
  float r = WorldRadius(FruitSeriesType::Apple);
  Place(FruitSeriesType::Apple, {-2 * r + 0.002f, 0});
  Place(FruitSeriesType::Apple, {0, 0.001f});
  Place(FruitSeriesType::Apple, {2 * r - 0.002f, 0});
  Step();
  Step();
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(CountOf(FruitSeriesType::Orange), 1);
  EXPECT_EQ(CountOf(FruitSeriesType::Apple), 1);
}

TEST_F(FruitMerge, AlreadyMergedFruitsAreIgnoredByLaterContactsOfTheSameStep) {
  Fruit* a = Place(FruitSeriesType::Apple, {0, 1}, true);
  Fruit* b = Place(FruitSeriesType::Apple, {0, 0.5f}, true);
  Fruit* c = Place(FruitSeriesType::Apple, {0, 0}, true);
  bool cLeft = false;
  GameObject::Create("probe")->AddComponent<RunInFrame>([&] {
    fm->OnCompoundAction(ContactWith(b), a);
    fm->OnCompoundAction(ContactWith(c), b);  // b is already spent
    a->OnCollisionEnter2D(ContactWith(c));
    cLeft = !c->isCompounded();
  });
  Step();
  EXPECT_TRUE(cLeft);
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(CountOf(FruitSeriesType::Orange), 1);
  EXPECT_EQ(CountOf(FruitSeriesType::Apple), 1);
}

TEST_F(FruitMerge, FruitReleasedWhileTouchingItsKindMergesAtOnce) {
  Seconds(0.6f);
  Fruit* waiting = fm->CurFruit();
  ASSERT_NE(waiting, nullptr);
  FruitSeriesType kind = waiting->FruitType();
  // An equal fruit held just under the waiting one, overlapping it.
  Vec3 at = waiting->transform()->position();
  Place(kind, {at.x + 0.2f, at.y - WorldRadius(kind)}, true);
  Step(5);
  EXPECT_EQ(CountOf(kind), 1);  // the waiting fruit's collider is off: no merge yet
  Press(0);
  Release(0);
  Step(2);
  EXPECT_EQ(CountOf(kind), 0);
  EXPECT_EQ(CountOf(static_cast<FruitSeriesType>(static_cast<int>(kind) + 1)), 1);
}

TEST_F(FruitMerge, AMergedFruitsPictureSwellsWhileItsBodyHasItsFullSize) {
  Place(FruitSeriesType::Apple, {-1, 0});
  Place(FruitSeriesType::Apple, {-1 + WorldRadius(FruitSeriesType::Apple), 0});
  Step(2);
  std::vector<Fruit*> merged;
  for (Fruit* f : FruitsInPlay())
    if (f->FruitType() == FruitSeriesType::Orange) merged.push_back(f);
  ASSERT_EQ(merged.size(), 1u);
  Transform* picture = merged[0]->transform()->Find(kFruitPictureName);
  ASSERT_NE(picture, nullptr);
  const float full = 2 * WorldRadius(FruitSeriesType::Orange);
  EXPECT_FLOAT_EQ(merged[0]->transform()->localScale().x, GameConfig::FRUIT_SCALE);
  EXPECT_NEAR(merged[0]->circleCollider2D()->bounds().width, full, 0.01f);
  EXPECT_LT(picture->localScale().x, 1);
  Seconds(FruitManager::kPopDuration + 0.05f);
  EXPECT_FLOAT_EQ(picture->localScale().x, 1);
  EXPECT_FLOAT_EQ(picture->localScale().y, 1);
}

TEST_F(FruitMerge, TwoFruitsAtOnePointMergeOnceTheyArePushedApart) {
  Place(FruitSeriesType::Orange, {1, 0});
  Place(FruitSeriesType::Orange, {1, 0});
  Seconds(0.5f);
  EXPECT_EQ(CountOf(FruitSeriesType::Orange), 0);
  EXPECT_EQ(CountOf(FruitSeriesType::Lemon), 1);
  EXPECT_EQ(Score(), 20);
}

struct GapCase {
  const char* name;
  float gap;  // world units between the two circles
  bool merges;
};

class RestingGap : public FruitMerge, public testing::WithParamInterface<GapCase> {};

// Two equal fruits could come to rest a fraction of a pixel apart, look touching and never
// merge: the physics reports no contact between circles that do not overlap.
TEST_P(RestingGap, EqualFruitsRestingAHairApartMerge) {
  const GapCase& c = GetParam();
  const float r = WorldRadius(FruitSeriesType::Kiwi);
  const float y = layout().groundY + r;
  Place(FruitSeriesType::Kiwi, {-r - c.gap / 2, y});
  Place(FruitSeriesType::Kiwi, {r + c.gap / 2, y});
  Seconds(1);
  EXPECT_EQ(CountOf(FruitSeriesType::Kiwi), c.merges ? 0 : 2);
  EXPECT_EQ(CountOf(FruitSeriesType::Tomato), c.merges ? 1 : 0);
  EXPECT_EQ(Score(), c.merges ? 40 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingGap,
                         testing::Values(GapCase{"AFifthOfAPixel", 0.0013f, true}, GapCase{"HalfAPixel", 0.004f, true},
                                         GapCase{"AlmostTheReach", 0.009f, true}, GapCase{"AVisibleGap", 0.05f, false}),
                         [](const testing::TestParamInfo<GapCase>& p) { return std::string(p.param.name); });

// A box at rest is not measured again until something in it changes: a fruit moved by code onto
// a hair from its kind must still be seen.
TEST_F(FruitMerge, AFruitMovedAHairFromItsKindInABoxAtRestMerges) {
  const float r = WorldRadius(FruitSeriesType::Kiwi);
  const float y = layout().groundY + r;
  Fruit* resting = Place(FruitSeriesType::Kiwi, {-r - 0.5f, y});
  Fruit* moved = Place(FruitSeriesType::Kiwi, {r + 0.5f, y});
  Seconds(1);
  ASSERT_EQ(CountOf(FruitSeriesType::Kiwi), 2);
  const float leftX = resting->transform()->position().x;
  moved->transform()->SetPosition({leftX + 2 * r + 0.005f, moved->transform()->position().y, 0});
  Seconds(0.5f);
  EXPECT_EQ(CountOf(FruitSeriesType::Kiwi), 0);
  EXPECT_EQ(CountOf(FruitSeriesType::Tomato), 1);
  EXPECT_EQ(Score(), 40);
}

TEST_F(FruitMerge, TheChainAlongTheFloorIsLitUpToTheLargestKindReached) {
  auto lit = [] {
    std::string out;
    Transform* chain = GameObject::Find("World")->transform()->Find(FruitGuide::kChainPath);
    for (int kind = 0; kind < kFruitKindCount; ++kind) {
      Transform* icon = chain->Find("chain[" + std::to_string(kind) + "]");
      bool bright = icon->GetComponent<SpriteRenderer>()->color == Color::White();
      bool large = icon->localScale().x > FruitGuide::ChainScale(kind, false) * 1.01f;
      out += large ? 'L' : bright ? 'o' : '.';
    }
    return out;
  };
  Seconds(0.6f);
  // The waiting fruit is among the three smallest: that far the chain is lit.
  const int waiting = static_cast<int>(fm->CurFruit()->FruitType());
  std::string want(kFruitKindCount, '.');
  for (int kind = 0; kind < waiting; ++kind) want[static_cast<size_t>(kind)] = 'o';
  want[static_cast<size_t>(waiting)] = 'L';
  EXPECT_EQ(lit(), want);
  float r = WorldRadius(FruitSeriesType::Pineapple);
  Place(FruitSeriesType::Pineapple, {-r + 0.001f, 0});
  Place(FruitSeriesType::Pineapple, {r - 0.001f, 0.0001f});
  Seconds(0.1f);
  ASSERT_EQ(CountOf(FruitSeriesType::Coco), 1);
  EXPECT_EQ(lit(), "ooooooooL..");
}

TEST_F(FruitMerge, NoPairOfEqualFruitsRestsTouchingInASettledPile) {
  // Drops across the box as a player makes them, fast, until the box is well filled.
  for (int i = 0; i < 60 && !gm->GameOver(); ++i) {
    Seconds(0.55f);
    float x = Random::Range(-3.2f, 3.2f);
    Press(0);
    MoveTo(x);
    Release(x);
  }
  Seconds(4);
  EXPECT_GT(Score(), 0);
  EXPECT_GT(FruitsInPlay().size(), 10u);
  EXPECT_EQ(TouchingEqualPairs(), 0);
}

}  // namespace
}  // namespace mg::test
