#include <gtest/gtest.h>

#include "runtime/ui/rect_mask.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

constexpr uint32_t kPiece = 0xD03050;

// A 400 x 200 unit window at the canvas centre: 200 x 100 pixels spanning x 170..370 and
// y 430..530 (top-left origin). Under it, a 200 x 200 unit piece half above the window.
class RectMask : public UiTest {
 protected:
  RectMask() {
    window = MakeRect("window");
    window->SetSizeDelta({400, 200});
    window->gameObject()->AddComponent<RectMask2D>();
    piece = MakeImage("piece", {200, 200}, {0, 100}, Color::Rgb(kPiece), window);
  }
  bool Drawn(int x, int y) const { return RgbAt(x, y) == kPiece; }
  std::vector<std::string> NamesAt(Vec2 screen) {
    std::vector<std::string> names;
    for (const UiHit& h : UiRaycast(screen)) names.push_back(h.graphic->gameObject()->name);
    return names;
  }
  RectTransform* window;
  UiImage* piece;
};

TEST_F(RectMask, APieceHalfOutsideIsDrawnAndHitOnlyInside) {
  Render();
  // The piece spans y 380..480 on screen; the window starts at 430.
  EXPECT_TRUE(Drawn(270, 470));
  EXPECT_TRUE(Drawn(270, 432));
  EXPECT_FALSE(Drawn(270, 427));
  EXPECT_FALSE(Drawn(270, 390));
  // Raycasts take screen points from the bottom-left: y 960 - 470 inside, 960 - 400 outside.
  EXPECT_EQ(NamesAt({270, 490}), (std::vector<std::string>{"piece"}));
  EXPECT_TRUE(NamesAt({270, 560}).empty());
}

TEST_F(RectMask, APieceWhollyOutsideIsNotDrawnAndNestedWindowsClipToTheirOverlap) {
  piece->rectTransform()->SetAnchoredPosition({0, 400});
  RectTransform* inner = MakeRect("inner", window);
  inner->SetSizeDelta({100, 400});
  inner->gameObject()->AddComponent<RectMask2D>();
  MakeImage("tall", {400, 400}, {0, 0}, Color::Rgb(kPiece), inner);
  Render();
  // The tall image fills the inner window's overlap with the outer one: x 245..295.
  EXPECT_TRUE(Drawn(270, 480));
  EXPECT_FALSE(Drawn(240, 480));
  EXPECT_FALSE(Drawn(300, 480));
  EXPECT_FALSE(Drawn(270, 425));
  EXPECT_FALSE(Drawn(270, 535));
  // The first piece now lies above the window (y 230..330) and is not drawn at all.
  EXPECT_FALSE(Drawn(270, 280));
}

}  // namespace
}  // namespace mg::test
