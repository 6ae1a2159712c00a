/*
 * Checks the painter by drawing shapes on small canvases and reading single pixels back. A new
 * image starts transparent, so alpha alone tells whether a pixel was painted. Probes sit well
 * inside or outside a shape where an exact value is expected; soft edges, blurs and gradients are
 * checked by ranges.
 */
#include <gtest/gtest.h>

#include "runtime/art/painter.h"

namespace mg {
namespace {

constexpr Color kRed = Color::Rgb(0xff0000);

Image Canvas(int size = 64) { return Image(size, size); }

TEST(PainterTest, CircleFillsCentreLeavesCornerClearAndSoftensItsEdge) {
  Image img = Canvas();
  Painter(img).FillCircle({32, 32}, 20, Paint::Solid(kRed));
  EXPECT_EQ(img.At(32, 32), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(AlphaOf(img.At(0, 0)), 0);
  // The pixel centred at (12.5, 32.5) lies 19.5 px from the centre, half a pixel inside.
  int edge = AlphaOf(img.At(12, 32));
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(PainterTest, RoundedRectCornersAreCutAndItsSidesFilled) {
  Image img = Canvas();
  Painter(img).FillRoundedRect({0, 0, 64, 64}, 16, Paint::Solid(kRed));
  EXPECT_EQ(AlphaOf(img.At(0, 0)), 0);
  EXPECT_EQ(AlphaOf(img.At(63, 63)), 0);
  EXPECT_EQ(AlphaOf(img.At(0, 32)), 255);
  EXPECT_EQ(AlphaOf(img.At(32, 0)), 255);
  // The pixel's centre is about 14.8 from the arc's centre at (16, 16), within the radius of 16.
  EXPECT_EQ(AlphaOf(img.At(5, 5)), 255);  // inside the corner arc
}

TEST(PainterTest, StrokesCoverTheirPathOnly) {
  Image img = Canvas();
  Painter p(img);
  p.DrawLine({8, 32}, {56, 32}, 6, Paint::Solid(kRed));
  p.StrokeCircle({32, 32}, 24, 2, Paint::Solid(kRed));
  EXPECT_EQ(AlphaOf(img.At(40, 32)), 255);
  // About 12 pixels from the centre: below the line and well inside the ring.
  EXPECT_EQ(AlphaOf(img.At(40, 40)), 0);
  EXPECT_EQ(AlphaOf(img.At(32, 8)), 255);  // on the ring
  EXPECT_EQ(AlphaOf(img.At(32, 14)), 0);
}

TEST(PainterTest, PolygonFillsItsInside) {
  Image img = Canvas();
  Painter(img).FillPolygon({{10, 10}, {54, 10}, {32, 54}}, Paint::Solid(kRed));
  EXPECT_EQ(AlphaOf(img.At(32, 20)), 255);
  EXPECT_EQ(AlphaOf(img.At(12, 50)), 0);
}

TEST(PainterTest, TranslucentPolylineIsNotDarkerAtItsJoints) {
  Image img = Canvas();
  Painter(img).StrokePolyline({{10, 10}, {32, 32}, {54, 10}}, 8, Paint::Solid(kRed.WithAlpha(0.5f)));
  // Compares the joint with the middle of the first segment. Blending the half-transparent
  // segments one after the other would cover the joint twice and raise its alpha.
  EXPECT_EQ(AlphaOf(img.At(32, 32)), AlphaOf(img.At(21, 21)));
}

TEST(PainterTest, LinearGradientRunsBetweenItsEnds) {
  Image img = Canvas();
  Painter(img).FillRect({0, 0, 64, 64}, Paint::Linear({0, 0}, kRed, {64, 0}, Color::Rgb(0x0000ff)));
  EXPECT_GT(RedOf(img.At(1, 10)), 240);
  EXPECT_GT(BlueOf(img.At(62, 10)), 240);
  // Half of 255, with some room because the pixel's centre lies just past the middle.
  EXPECT_NEAR(RedOf(img.At(32, 10)), 127, 6);
}

TEST(PainterTest, FadeToTransparentKeepsItsColour) {
  // Transparent black carries no weight in a premultiplied mix, so red stays 1; mixing the
  // channels directly would grey it to 0.5.
  Color mid = MixPremultiplied(Color::White(), Color::Black().WithAlpha(0), 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 1.0f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
}

TEST(PainterTest, EraseCutsAHole) {
  Image img(64, 64, PackRgba(0, 0, 255, 255));
  Painter p(img);
  p.SetBlend(Painter::Blend::Erase);
  p.FillCircle({32, 32}, 10, Paint::Solid(Color::White()));
  EXPECT_EQ(AlphaOf(img.At(32, 32)), 0);
  EXPECT_EQ(AlphaOf(img.At(2, 2)), 255);
}

TEST(PainterTest, ShadowIsSoftAndOffset) {
  Image shape(20, 20, PackRgba(255, 255, 255, 255));
  Image img = Canvas();
  Painter(img).DrawShadow(shape, {22, 22}, {0, 6}, 9, Color::Black());
  // The shadow's unblurred square spans rows 28 to 48, so row 45 is inside it and row 19 is 9
  // pixels above. Both rows lie outside the shape itself, which spans 22 to 42.
  int below = AlphaOf(img.At(32, 45)), above = AlphaOf(img.At(32, 19));
  EXPECT_GT(below, above);
  EXPECT_GT(below, 0);
  EXPECT_LT(below, 255);  // blurred, not a hard copy
}

TEST(PainterTest, DrawingOutsideThePictureIsClipped) {
  Image img(8, 8);
  Painter p(img);
  p.FillCircle({-100, -100}, 50, Paint::Solid(kRed));
  // Reaches from -4 to 2, so only the picture's first two rows and columns are painted.
  p.FillRect({-4, -4, 6, 6}, Paint::Solid(kRed));
  EXPECT_EQ(AlphaOf(img.At(0, 0)), 255);
  EXPECT_EQ(AlphaOf(img.At(7, 7)), 0);
}

}  // namespace
}  // namespace mg
