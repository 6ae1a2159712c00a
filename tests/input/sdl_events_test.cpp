// The window's SDL events as the input system turns them into pointer input: touches arrive
// twice (as finger events and as their mouse copies) and mouse points are scaled per axis
// from the window to the engine's screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include "input/event_recorder.h"
#include "runtime/engine_fixture.h"
#include "runtime/input/input.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"

namespace mg::test {
namespace {

class SdlEventsTest : public EngineTest {
 protected:
  SdlEventsTest() { input = InstallInput(engine); }
  ~SdlEventsTest() override {
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A hidden window of the given size on SDL's video driver (the dummy one under ctest).
  bool OpenWindow(int w, int h) {
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) return false;
    window = SDL_CreateWindow("input", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    return window != nullptr;
  }
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = window ? SDL_GetWindowID(window) : 0;
    e.button.x = x;
    e.button.y = y;
    input->HandleSdlEvent(e);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    input->HandleSdlEvent(e);
  }
  InputSystem* input = nullptr;
  SDL_Window* window = nullptr;
  bool videoStarted = false;
};

TEST_F(SdlEventsTest, TheMouseCopyOfATouchIsNotASecondPress) {
  GameObject* target = GameObject::Create("target");
  auto* counter = target->AddComponent<ClickCounter>();
  input->eventSystem().SetUiRaycaster([target](Vec2) { return target; });
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 1);
  Finger(SDL_FINGERUP, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
  Frames(2);
  EXPECT_EQ(counter->clicks, 1) << "one tap, one click";
  // A real mouse press still counts.
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Frames(1);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  Frames(1);
  EXPECT_EQ(counter->clicks, 2);
  input->eventSystem().SetUiRaycaster(nullptr);
}

TEST_F(SdlEventsTest, MousePointsAreScaledPerAxisFromTheWindowToTheScreen) {
  const Vec2i screen = engine.screenSize();
  // Half the screen's width and a quarter of its height: the axes scale by 2 and by 4.
  if (!OpenWindow(screen.x / 2, screen.y / 4)) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 50);
  Frames(1);
  ASSERT_TRUE(Input::GetMouseButtonDown(0));
  const Vec3 at = Input::mousePosition();  // origin bottom left
  EXPECT_FLOAT_EQ(at.x, 60);
  EXPECT_FLOAT_EQ(at.y, static_cast<float>(screen.y) - 200);
}

}  // namespace
}  // namespace mg::test
