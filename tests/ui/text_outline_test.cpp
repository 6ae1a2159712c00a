// A text's outline rings its glyphs in the outline's colour, under the fill, as wide all round as
// it is set, and goes with the text: a clear text draws no outline either. It costs an outline
// picture a glyph, not a copy of the text for every direction.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

class TextOutline : public UiTest {
 protected:
  TextOutline() {
    MakeImage("backdrop", {1080, 1920}, {0, 0}, Color::White());
    RectTransform* rt = MakeRect("label");
    rt->SetSizeDelta({600, 200});
    text = rt->gameObject()->AddComponent<Text>();
    text->text = "回";
    text->fontSize = 160;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
  }
  // Pixels of the frame darker than mid grey.
  int DarkPixels() {
    Render();
    int dark = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (((frame.At(x, y) >> 24) & 0xff) < 0x80) ++dark;
    return dark;
  }
  // The frame's pixels darker than mid grey, as a box; empty (x1 < x0) when there are none.
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  };
  Box DarkBox() {
    Render();
    Box b;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (((frame.At(x, y) >> 24) & 0xff) < 0x80) {
          b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
    return b;
  }
  int Quads() {
    Render();
    return GetRenderSystem(engine).lastStats().quads;
  }
  Text* text = nullptr;
};

TEST_F(TextOutline, RingsTheGlyphsInItsColour) {
  EXPECT_EQ(DarkPixels(), 0) << "white on white leaves nothing to see";
  text->outlineColor = Color::Black();
  text->outlineWidth = 8;
  const int ringed = DarkPixels();
  EXPECT_GT(ringed, 200);
  text->outlineWidth = 16;
  EXPECT_GT(DarkPixels(), ringed) << "a broader outline covers more";
}

TEST_F(TextOutline, ReachesItsWidthBeyondTheGlyphOnEverySide) {
  text->color = Color::Black();
  const Box ink = DarkBox();
  ASSERT_GE(ink.x1, ink.x0);
  text->color = Color::White();
  text->outlineColor = Color::Black();
  text->outlineWidth = 8;  // 4 pixels on this canvas
  const Box ring = DarkBox();
  for (int grown : {ink.x0 - ring.x0, ring.x1 - ink.x1, ink.y0 - ring.y0, ring.y1 - ink.y1}) {
    EXPECT_GE(grown, 3);
    EXPECT_LE(grown, 5);
  }
}

TEST_F(TextOutline, CostsAtMostTwiceThePlainText) {
  text->text = "回字有四样写法 OK";
  const int plain = Quads();
  text->text.clear();
  const int none = Quads();
  text->text = "回字有四样写法 OK";
  text->outlineColor = Color::Black();
  text->outlineWidth = 8;
  const int outlined = Quads();
  ASSERT_GT(plain, none);
  EXPECT_LE(outlined - none, 2 * (plain - none));
}

TEST_F(TextOutline, GoesWithTheText) {
  text->outlineColor = Color::Black();
  text->outlineWidth = 8;
  text->color = Color::White().WithAlpha(0);
  EXPECT_EQ(DarkPixels(), 0);
}

}  // namespace
}  // namespace mg::test
