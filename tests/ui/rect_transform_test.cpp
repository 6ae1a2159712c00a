/*
 * Checks how anchors, pivot, size and anchored position become a rect: inputs are canvas units,
 * while expected world rects are screen pixels, half as many at the default scale of 0.5. The
 * fixture-based tests read the results without running a frame, and vary the parent, the safe area
 * and the screen size. The CanvasScale tests use a bare CanvasScaler to check the scale itself.
 */
#include <gtest/gtest.h>

#include "runtime/render/screen.h"
#include "runtime/ui/safe_area_fitter.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

using RectTransformTest = UiTest;

// The canvas covers 1080 x 1920 units; its world (screen) rect is 540 x 960 pixels.
TEST_F(RectTransformTest, AnchorsPivotAndPositionGiveTheScreenRect) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect screen;  // pixels, origin bottom-left
  };
  // In "offset" the position moves the centre from (540, 960) to (640, 760) units, so the rect
  // starts at (540, 710), which is pixel (270, 355). With stretched anchors the size is added to
  // the anchor span: 1080 - 100 = 980 units, or 490 pixels.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}, {270, 355, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {200, 100}, {10, 890, 100, 50}},
      {"bottom-right, pivot there", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 100}, {440, 0, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160}, {0, 880, 540, 80}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.what);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.pos);
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, c.screen.x, 1e-3) << c.what;
    EXPECT_NEAR(r.y, c.screen.y, 1e-3) << c.what;
    EXPECT_NEAR(r.width, c.screen.width, 1e-3) << c.what;
    EXPECT_NEAR(r.height, c.screen.height, 1e-3) << c.what;
  }
}

// Scale zero leaves no area to hit, so even the rect's own centre has to miss. At half scale the
// rect spans x 220..320, which holds 270 but not 420.
TEST_F(RectTransformTest, RegressionARectAtScaleZeroCaughtPointsAnywhere) {
  RectTransform* rt = MakeRect("shrunk");
  rt->SetSizeDelta({400, 400});
  EXPECT_TRUE(rt->ContainsWorldPoint({270, 480}));
  rt->SetLocalScale({0, 0, 1});
  for (Vec2 p : {Vec2{270, 480}, Vec2{0, 0}, Vec2{500, 900}}) EXPECT_FALSE(rt->ContainsWorldPoint(p)) << p.x << "," << p.y;
  rt->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_TRUE(rt->ContainsWorldPoint({270, 480}));
  EXPECT_FALSE(rt->ContainsWorldPoint({270 + 150, 480}));
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParentAndMovesThroughTheTransform) {
  RectTransform* panel = MakeRect("panel");
  panel->SetSizeDelta({400, 400});
  RectTransform* child = MakeRect("child", panel);
  child->SetAnchors({0, 0}, {0, 0});
  child->SetSizeDelta({100, 100});
  child->SetAnchoredPosition({50, 50});
  // Panel spans 170..370 x 380..580 px; the child's centre is 25 px in from its bottom-left.
  EXPECT_EQ(child->WorldRect(), (Rect{170, 380, 50, 50}));

  panel->SetSizeDelta({800, 400});  // the panel grows sideways; the child keeps its anchor
  // The panel widens about its centre to x 70..470, and its bottom-left corner, the child's
  // anchor, moves from 170 to 70.
  EXPECT_EQ(child->WorldRect(), (Rect{70, 380, 50, 50}));

  // Moving the plain transform (as a tween does) updates the anchored position.
  child->SetLocalPosition(child->localPosition() + Vec3{10, 0, 0});
  EXPECT_EQ(child->anchoredPosition(), (Vec2{60, 50}));
}

// No setter is called on the child, yet it must be centred on the panel's middle, pixel (370,
// 380). Placed at the panel's pivot instead, its rect would start at (245, 455).
TEST_F(RectTransformTest, ChildMadeUnderAPivotedParentIsPlacedWithoutBeingTouched) {
  RectTransform* panel = MakeRect("panel");
  panel->SetPivot({0, 1});
  panel->SetSizeDelta({400, 400});  // spans 270..470 x 280..480 px
  RectTransform* child = MakeRect("child", panel);
  EXPECT_EQ(child->WorldRect(), (Rect{345, 355, 50, 50}));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchors) {
  RectTransform* rt = MakeRect("bar");
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
  // Offsets count from the matching anchor corner: the lower corner lands at (40, 0) and the upper
  // at (1080 - 40, 120), leaving 1000 x 120 units.
  rt->SetOffsetMin({40, 0});
  rt->SetOffsetMax({-40, 120});
  EXPECT_EQ(rt->size(), (Vec2{1000, 120}));
  EXPECT_EQ(rt->WorldRect(), (Rect{20, 0, 500, 60}));
}

TEST_F(RectTransformTest, SafeAreaFitterFollowsTheSafeArea) {
  RectTransform* safe = MakeRect("safe");
  auto* fitter = safe->gameObject()->AddComponent<SafeAreaFitter>();
  fitter->Apply();
  EXPECT_EQ(safe->WorldRect(), (Rect{0, 0, 540, 960}));
  Screen::SetSafeArea({0, 40, 540, 880});  // a notch on top, a home bar below
  fitter->Apply();
  Rect r = safe->WorldRect();
  EXPECT_NEAR(r.y, 40, 1e-3);
  EXPECT_NEAR(r.height, 880, 1e-3);
  EXPECT_NEAR(r.width, 540, 1e-3);
  // The safe area is set through a static call, not on the fixture's objects, so it is put back
  // for later tests. A failed EXPECT above does not skip this.
  Screen::ResetSafeArea();
}

TEST(CanvasScale, FollowsTheReferenceResolution) {
  struct Case { Vec2i screen; float match; float scale; };
  // The match value blends the ratios as powers: 1080 x 2400 gives 1 and 1.25, and halfway is the
  // square root of 1.25, about 1.118, not the average 1.125.
  const Case cases[] = {
      {{540, 960}, 0.5f, 0.5f},  {{1080, 1920}, 0.5f, 1.0f}, {{720, 1280}, 0.5f, 2.0f / 3},
      {{1080, 2400}, 0.0f, 1.0f}, {{1080, 2400}, 1.0f, 1.25f}, {{1080, 2400}, 0.5f, 1.118034f},
  };
  CanvasScaler scaler;
  scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  for (const Case& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ComputeScale(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

TEST(CanvasScale, ExpandKeepsTheWholeReferenceOnEveryPortraitScreen) {
  struct Case { Vec2i screen; Vec2 canvas; };
  const Case cases[] = {
      {{540, 960}, {1080, 1920}},   {{1080, 1920}, {1080, 1920}}, {{768, 1024}, {1440, 1920}},
      {{540, 1170}, {1080, 2340}},  {{1080, 2400}, {1080, 2400}}, {{600, 800}, {1440, 1920}},
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    float s = scaler.ComputeScale(c.screen);
    // Pixels divided by scale give canvas units. For 768 x 1024 the ratios are 0.711 and 0.533;
    // the smaller one keeps the height at 1920 and widens the canvas to 1440.
    EXPECT_NEAR(c.screen.x / s, c.canvas.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(c.screen.y / s, c.canvas.y, 0.5f) << c.screen.x << "x" << c.screen.y;
  }
  // Shrink takes the larger ratio, so the same screen gets a canvas only 1440 units high.
  scaler.screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_NEAR(scaler.ComputeScale({768, 1024}), 768.0f / 1080, 1e-5);
}

TEST_F(RectTransformTest, CanvasCoversTheScreenAtEitherSize) {
  RectTransform* root = canvas->rectTransform();
  Canvas::RefreshAll();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(root->size(), (Vec2{1080, 1920}));
  EXPECT_EQ(root->WorldRect(), (Rect{0, 0, 540, 960}));

  engine.SetScreenSize({1080, 1920});
  Canvas::RefreshAll();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(root->WorldRect(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace mg::test
