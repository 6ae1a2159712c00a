// A text's outline rings its glyphs in the outline's colour, under the fill, and goes with the
// text: a clear text draws no outline either.
#include <gtest/gtest.h>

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

TEST_F(TextOutline, GoesWithTheText) {
  text->outlineColor = Color::Black();
  text->outlineWidth = 8;
  text->color = Color::White().WithAlpha(0);
  EXPECT_EQ(DarkPixels(), 0);
}

}  // namespace
}  // namespace mg::test
