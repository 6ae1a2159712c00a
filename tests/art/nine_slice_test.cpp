/*
 * Checks how a nine-slice pairs parts of a picture with parts of a target; the quads run row by
 * row, so 0 and 8 are opposite corners and 4 the middle.
 */
#include <gtest/gtest.h>

#include "runtime/art/nine_slice.h"

namespace mg {
namespace {

TEST(NineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
  NineSlice slice{10, 12, 14, 16};
  auto q = slice.Quads(64, 64, {100, 200, 300, 150});
  EXPECT_EQ(q[0].source, (Rect{0, 0, 10, 12}));
  EXPECT_EQ(q[0].dest, (Rect{100, 200, 10, 12}));
  EXPECT_EQ(q[8].source, (Rect{50, 48, 14, 16}));
  // 386 is 100 + 300 - 14, and 334 is 200 + 150 - 16.
  EXPECT_EQ(q[8].dest, (Rect{386, 334, 14, 16}));
  EXPECT_EQ(q[4].source, (Rect{10, 12, 40, 36}));
  EXPECT_EQ(q[4].dest, (Rect{110, 212, 276, 122}));
}

TEST(NineSliceTest, BordersShrinkWhenTheTargetIsSmallerThanThem) {
  auto q = NineSlice::Uniform(20).Quads(64, 64, {0, 0, 20, 100});
  // Two borders of 20 share a width of 20, so each gets 10.
  EXPECT_FLOAT_EQ(q[3].dest.width, 10);
  EXPECT_FLOAT_EQ(q[4].dest.width, 0);
  EXPECT_FLOAT_EQ(q[5].dest.x, 10);
}

TEST(NineSliceTest, BorderScaleScalesOnScreenOnly) {
  auto q = NineSlice::Uniform(20).Quads(64, 64, {0, 0, 200, 200}, 0.5f);
  EXPECT_FLOAT_EQ(q[0].source.width, 20);
  EXPECT_FLOAT_EQ(q[0].dest.width, 10);
}

}  // namespace
}  // namespace mg
