#include <gtest/gtest.h>

#include "runtime/render/sprite_library.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

constexpr uint32_t kFill = 0xD03050;

// A 400 x 200 unit image at the canvas centre: 200 x 100 pixels spanning x 170..370 and
// y 430..530 (top-left origin).
class ImageFill : public UiTest {
 protected:
  ImageFill() {
    image = MakeImage("bar", {400, 200}, {0, 0}, Color::Rgb(kFill));
    image->type = UiImage::Type::Filled;
  }
  bool Filled(int x, int y) const { return RgbAt(x, y) == kFill; }
  UiImage* image;
};

TEST_F(ImageFill, HorizontalAndVerticalAmounts) {
  struct Case {
    UiImage::FillMethod method;
    int origin;
    float amount;
    bool nearStart, nearEnd;  // pixels a quarter in from the origin's side and from the other
  };
  const Case cases[] = {
      {UiImage::FillMethod::Horizontal, 0, 0.0f, false, false},
      {UiImage::FillMethod::Horizontal, 0, 0.5f, true, false},
      {UiImage::FillMethod::Horizontal, 0, 1.0f, true, true},
      {UiImage::FillMethod::Horizontal, 1, 0.5f, true, false},
      {UiImage::FillMethod::Vertical, 0, 0.5f, true, false},
      {UiImage::FillMethod::Vertical, 1, 0.5f, true, false},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    Render();
    bool horizontal = c.method == UiImage::FillMethod::Horizontal;
    // Probe points a quarter of the way in from each side, in "origin first" order.
    int ax = horizontal ? 220 : 270, ay = horizontal ? 480 : 505;  // left / bottom quarter
    int bx = horizontal ? 320 : 270, by = horizontal ? 480 : 455;  // right / top quarter
    if (c.origin == 1) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    EXPECT_EQ(Filled(ax, ay), c.nearStart) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    EXPECT_EQ(Filled(bx, by), c.nearEnd) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
}

TEST_F(ImageFill, RadialQuarterFromTheTopClockwise) {
  image->fillMethod = UiImage::FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->fillClockwise = true;
  image->fillAmount = 0.25f;
  Render();
  EXPECT_TRUE(Filled(320, 450)) << "top-right quadrant";
  EXPECT_FALSE(Filled(220, 450)) << "top-left quadrant";
  EXPECT_FALSE(Filled(320, 510)) << "bottom-right quadrant";
  image->fillAmount = 0.75f;
  Render();
  EXPECT_TRUE(Filled(320, 510));
  EXPECT_TRUE(Filled(220, 510));
  EXPECT_FALSE(Filled(220, 450));
}

using SlicedImage = UiTest;

// Nine-slice: the corners keep their pixel size while the centre stretches.
TEST_F(SlicedImage, KeepsItsBordersWhileTheCentreStretches) {
  Image art(40, 40, 0x202020FFu);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) art.Set(x, y, 0xF0F0F0FFu);
  art.border = NineSlice::Uniform(10);
  UiImage* img = MakeImage("frame", {400, 200}, {0, 0}, Color::White());
  img->sprite = SpriteLibrary::Instance().Add("test/sliced_frame", art);
  img->type = UiImage::Type::Sliced;
  Render();
  // 400 x 200 units = 200 x 100 px over x 170..370, y 430..530; borders 10 units = 5 px.
  EXPECT_EQ(RgbAt(172, 480), 0x202020u) << "left border";
  EXPECT_EQ(RgbAt(180, 480), 0xF0F0F0u) << "centre starts after 5 px";
  EXPECT_EQ(RgbAt(270, 527), 0x202020u) << "bottom border";
  EXPECT_EQ(RgbAt(270, 520), 0xF0F0F0u);
}

TEST_F(SlicedImage, PiecesMeetWithoutSeamsAtFractionalPositions) {
  Image art(40, 40, 0x202020FFu);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) art.Set(x, y, 0xF0F0F0FFu);
  art.border = NineSlice::Uniform(10);
  UiImage* img = MakeImage("frame", {401.3f, 203.1f}, {1.3f, 0.7f}, Color::White());
  img->sprite = SpriteLibrary::Instance().Add("test/sliced_frame", art);
  img->type = UiImage::Type::Sliced;
  img->pixelsPerUnitMultiplier = 0.77f;  // borders of 13 units: 6.5 px
  Render();
  for (int x = 175; x < 365; ++x) EXPECT_NE(RgbAt(x, 480), kBackground) << "seam at x " << x;
  for (int y = 435; y < 525; ++y) EXPECT_NE(RgbAt(270, y), kBackground) << "seam at y " << y;
}

}  // namespace
}  // namespace mg::test
