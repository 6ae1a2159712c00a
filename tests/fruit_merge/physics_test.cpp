// The fruits' physics: a fast big fruit never passes through the floor or a wall, a pile comes
// to rest, and the same seed and the same drops give the same pile.
#include <gtest/gtest.h>

#include <bit>

#include "tests/fruit_merge/fruit_merge_fixture.h"

namespace mg::test {
namespace {

class FruitPhysics : public FruitMergeTest {
 protected:
  void SetUp() override {
    FruitMergeTest::SetUp();
    StartGame();
  }
};

// At 1/64 s a frame, a speed of 400 is 6.25 units a frame and 700 about 11, so a body moved in
// plain jumps could skip past the floor or a wall without touching it.
TEST_F(FruitPhysics, AFastBigFruitStopsOnTheFloorAndAtTheWalls) {
  const FruitMergeLayout l = layout();
  struct Case {
    FruitSeriesType kind;
    Vec2 at, velocity;
  };
  for (Case c : {Case{FruitSeriesType::BigWatermelon, {0, 2}, {0, -400}}, Case{FruitSeriesType::Mangosteen, {0, 0}, {0, -600}},
                 Case{FruitSeriesType::Watermelon, {0, 0}, {-500, 0}}, Case{FruitSeriesType::Apple, {0, 0}, {700, -50}}}) {
    Fruit* f = Place(c.kind, c.at);
    f->rigidbody2D()->SetVelocity(c.velocity);
    float r = WorldRadius(c.kind);
    for (int i = 0; i < 120; ++i) {
      Step();
      Vec3 p = f->transform()->position();
      // Checked after each frame, so a fruit that leaves and comes back still fails. The half
      // radius leaves room for some overlap at impact.
      ASSERT_GT(p.y, l.groundY + r * 0.5f) << FruitSeriesName(c.kind) << " sank into the floor at frame " << i;
      ASSERT_GT(p.x, -FruitMergeLayout::kHalfWidth + r * 0.5f) << FruitSeriesName(c.kind) << " left through the left wall";
      ASSERT_LT(p.x, FruitMergeLayout::kHalfWidth - r * 0.5f) << FruitSeriesName(c.kind) << " left through the right wall";
    }
    mg::Destroy(f->gameObject());
    Step();
  }
}

TEST_F(FruitPhysics, ASettledPileComesToRest) {
  for (int i = 0; i < 24; ++i) {
    // Kinds 3 to 8 repeat every six places, which is always two columns over: i = 0 starts in
    // column 0 of row 0, i = 6 in column 2 of row 1.
    FruitSeriesType kind = static_cast<FruitSeriesType>(i % 6 + 3);  // no equal neighbours by rows
    Place(kind, {-2.4f + 1.6f * static_cast<float>(i % 4), layout().groundY + 1 + 1.4f * static_cast<float>(i / 4)});
  }
  Seconds(8);
  float fastest = 0;
  for (Fruit* f : FruitsInPlay()) fastest = std::max(fastest, f->rigidbody2D()->velocity().Length());
  EXPECT_LT(fastest, 0.05f);
}

uint64_t HashFruits(const std::vector<Fruit*>& fruits, int score) {
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(score);
  // Mixes exact bits in order, so a last-place difference in one coordinate, or the same fruits
  // listed differently, changes the hash.
  auto mix = [&h](float v) {
    h ^= std::bit_cast<uint32_t>(v);
    h *= 1099511628211ull;
  };
  for (Fruit* f : fruits) {
    Vec3 p = f->transform()->position();
    mix(p.x);
    mix(p.y);
    mix(static_cast<float>(f->FruitType()));
  }
  return h;
}

// A whole game's worth of drops on the seed's random kinds, then the hash of every fruit.
class FruitDeterminism : public FruitMergeTest {
 public:
  // Empty, but it makes the class concrete, so the test below can build it by hand and call Play,
  // which does its own SetUp and TearDown.
  void TestBody() override {}
  uint64_t Play(uint64_t seed, int drops) {
    engine.rng().Seed(seed);
    SetUp();
    StartGame();
    for (int i = 0; i < drops && !gm->GameOver(); ++i) {
      Seconds(0.55f);
      // Steps of 7 modulo 17 visit 17 spots from -3 to 2.92 before repeating: drops 0 to 3 fall at
      // -3, -0.41, 2.18 and -1.52.
      float x = -3 + 0.37f * static_cast<float>((i * 7) % 17);
      Press(0);
      MoveTo(x);
      Release(x);
    }
    Seconds(3);
    uint64_t hash = HashFruits(FruitsInPlay(), Score());
    TearDown();
    return hash;
  }
};

TEST(FruitMergeDeterminism, SameSeedSameDropsSamePile) {
  const uint64_t first = FruitDeterminism().Play(7, 40);
  EXPECT_EQ(first, FruitDeterminism().Play(7, 40));
  EXPECT_NE(first, FruitDeterminism().Play(8, 40));
  EXPECT_NE(first, FruitDeterminism().Play(7, 0));
}

}  // namespace
}  // namespace mg::test
