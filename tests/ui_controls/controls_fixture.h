#pragma once
// An engine with the input system bound to the UI raycast and one canvas at the default
// 540 x 960 screen (canvas scale 0.5: the canvas centre is screen pixel 270, 480).
#include "runtime/engine_fixture.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/control_builders.h"
#include "runtime/ui_controls/ui_controls_install.h"

namespace mg::test {

class ControlsTest : public EngineTest {
 protected:
  ControlsTest() {
    InstallUiControls(engine);
    input = engine.GetSystem<InputSystem>();
    canvas = CreateCanvas({});
  }
  // A finger press and release at a top-left screen point, a frame each.
  void Tap(Vec2 topLeft) {
    input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, topLeft, 0));
    Frames(1);
    input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, topLeft, 0));
    Frames(1);
  }
  void Key(KeyCode key) {
    input->Queue(InputEvent::Key(InputEvent::Kind::KeyDown, key));
    input->Queue(InputEvent::Key(InputEvent::Kind::KeyUp, key));
    Frames(2);
  }
  void Type(const std::string& s) {
    input->Queue(InputEvent::TypedText(s));
    Frames(1);
  }
  Button* CountingButton(const std::string& name, Vec2 position, Vec2 size, int* clicks, Transform* parent = nullptr) {
    return CreateButton({.name = name, .position = position, .size = size, .onClick = [clicks] { ++*clicks; }},
                        parent ? parent : canvas->transform());
  }

  InputSystem* input = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace mg::test
