// Windows wider than 3:4 show the game in a centred portrait viewport with dark bars: the
// game sees only the viewport, presses on the bars do nothing, scripts keep window pixels and
// screenshots show the whole window.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/automation/script_runner.h"
#include "runtime/input/input_install.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/ui_controls/controls_fixture.h"

namespace mg::test {
namespace {

// A window wider than 3:4 keeps its height and gets a width of three quarters of it: 540 gives
// 405, and the bars share the other 555 pixels. Half of that is 277.5, which rounds down to 277.
// At 769 x 1024 the one spare pixel leaves the offset at 0, and an empty window gives an empty
// viewport.
TEST(PortraitViewport, KeepsPortraitWindowsWholeAndCentresAThreeByFourAreaInWiderOnes) {
  struct Case { Vec2i window; Vec2i offset; Vec2i size; };
  const Case cases[] = {
      {{540, 960}, {0, 0}, {540, 960}},     {{1080, 2400}, {0, 0}, {1080, 2400}}, {{768, 1024}, {0, 0}, {768, 1024}},
      {{960, 540}, {277, 0}, {405, 540}},   {{800, 800}, {100, 0}, {600, 800}},   {{1920, 1080}, {555, 0}, {810, 1080}},
      {{769, 1024}, {0, 0}, {768, 1024}},   {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Viewport v = PortraitViewport(c.window);
    EXPECT_EQ(v.size, c.size) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(v.offset.x, c.offset.x) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(v.window, c.window);
  }
}

class WideWindow : public ControlsTest {
 protected:
  // The window is resized before the button is made and the frame runs, so the button is laid out
  // in the viewport. The member initializers below have already run by then, so the address of
  // clicks is valid and button is not reset afterwards.
  WideWindow() {
    engine.SetWindowSize({960, 540});
    button = CountingButton("playBtn", {0, 0}, {400, 200}, &clicks);
    Frames(1);
  }
  int clicks = 0;
  Button* button = nullptr;
};

TEST_F(WideWindow, TheGameSeesOnlyTheViewport) {
  EXPECT_EQ(engine.screenSize(), (Vec2i{405, 540}));
  EXPECT_EQ(engine.windowSize(), (Vec2i{960, 540}));
  Canvas::RefreshAll();
  // The canvas starts at 0, not at the viewport's offset of 277: UI coordinates are relative to
  // the viewport.
  EXPECT_EQ(canvas->rectTransform()->WorldRect(), (Rect{0, 0, 405, 540}));
}

TEST_F(WideWindow, APressOnTheBarsDoesNothingAndOneInTheViewportLandsWhereItIsDrawn) {
  // The viewport covers window x 277 to 682, so 100 and 880 fall on either side of it.
  Tap({100, 270});  // the left bar, level with the button
  Tap({880, 270});  // the right bar
  EXPECT_EQ(clicks, 0);
  Tap({480, 270});  // the window's centre is the viewport's centre
  EXPECT_EQ(clicks, 1);
}

TEST_F(WideWindow, ScriptPointsAreWindowPixelsAndClickFindsTheButtonInTheViewport) {
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  InstallInputCommands(runner);
  InstallUiControlCommands(runner);
  // The first tap lands on the right bar and counts for nothing. The second tap and the click by
  // name each press the button, which makes two.
  std::istringstream script("tap 900 270\ntap 480 270\nclick playBtn\n");
  ASSERT_EQ(runner.Run(script), 0) << out.str();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WideWindow, TheScreenshotShowsTheBarsBesideTheGame) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(0xFF0000);
  // The button sits in the middle of the picture and would hide the background colour sampled
  // there.
  button->gameObject()->SetActive(false);
  Image frame;
  ASSERT_TRUE(GetRenderSystem(engine).RenderOffscreen(frame));
  ASSERT_EQ(frame.width, 960);
  ASSERT_EQ(frame.height, 540);
  // Drops the lowest byte of the pixel, the alpha, so the rest compares directly with an RGB
  // value.
  auto rgb = [&](int x, int y) { return frame.At(x, y) >> 8; };
  EXPECT_EQ(rgb(480, 270), 0xFF0000u);
  // Only 23 pixels inside the viewport's left edge and near a horizontal edge of the window, so
  // the game's picture is shown to reach its borders.
  EXPECT_EQ(rgb(300, 10), 0xFF0000u);
  EXPECT_NE(rgb(100, 270), 0xFF0000u);
  EXPECT_NE(rgb(900, 270), 0xFF0000u);
  EXPECT_EQ(rgb(100, 270), rgb(900, 270)) << "both bars alike";
}

}  // namespace
}  // namespace mg::test
