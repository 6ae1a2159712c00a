/*
 * Checks the seeded generator behind repeatable runs. Equal seeds must give equal draws, and
 * Range, Value and Shuffle are held to their bounds and contents. The int and float forms of Range
 * differ: the int form leaves out its upper bound and the float form takes bounds in either order.
 */
#include "runtime/rng.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace mg {
namespace {

TEST(Rng, SameSeedSameDraws) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint64_t x = a.NextU64();
    EXPECT_EQ(x, b.NextU64());
    differs = differs || x != c.NextU64();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Rng, FirstDrawsOfSeedOneArePinned) {
  // Pins the generator: a change here breaks every recorded replay.
  Rng rng(1);
  EXPECT_EQ(rng.NextU64(), 0xB3F2AF6D0FC710C5ull);
  EXPECT_EQ(rng.NextU64(), 0x853B559647364CEAull);
}

TEST(Rng, IntRangeExcludesUpperBound) {
  Rng rng(3);
  std::set<int> seen;
  // With 2000 draws over six values, missing one of them is practically impossible.
  for (int i = 0; i < 2000; ++i) {
    int v = rng.Range(1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 4294967295, which does not fit an int, so it must not be computed
    // as one.
    int v = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Rng, EmptyOrReversedIntRangeGivesMin) {
  Rng rng(5);
  EXPECT_EQ(rng.Range(4, 4), 4);
  EXPECT_EQ(rng.Range(9, 2), 9);
}

TEST(Rng, FloatRangeIncludesBothBoundsInEitherOrder) {
  Rng rng(11);
  float low = 10, high = -10;
  for (int i = 0; i < 5000; ++i) {
    float v = rng.Range(2.0f, -3.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, 2.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The range is 5 wide, so about one draw in fifty lands within 0.1 of either end, roughly 100 of
  // the 5000.
  EXPECT_LT(low, -2.9f);
  EXPECT_GT(high, 1.9f);
  EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
  float value = rng.Value();
  EXPECT_GE(value, 0.0f);
  EXPECT_LE(value, 1.0f);
}

TEST(Rng, ShuffleKeepsElements) {
  Rng rng(9);
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  rng.Shuffle(items);
  // A multiset ignores order but counts repeats, so a lost or doubled element would show.
  std::multiset<int> after(items.begin(), items.end());
  EXPECT_EQ(after, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace mg
