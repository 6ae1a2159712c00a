#pragma once
// What the input system knows after step 1 of the frame; Input reads it.
#include <bitset>
#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/math.h"

namespace mg {

struct InputState {
  static constexpr int kMouseButtons = 3;

  std::bitset<kKeyCodeLimit> held, down, up;
  std::bitset<kMouseButtons> buttonDown, buttonUp;
  int buttonHolds[kMouseButtons] = {0, 0, 0};  // pointers holding each button (mouse and touches)
  Vec2 pointerPosition;  // screen space
  std::vector<Touch> touches;
  // Every pointer holding the primary button, the mouse (-1) as well as touches.
  std::vector<Touch> presses;
  std::vector<TextEdit> textEdits;
  std::string composition;
  int compositionCursor = 0;
  bool textInputActive = false;

  void BeginFrame();
  bool ButtonHeld(int button) const { return button >= 0 && button < kMouseButtons && buttonHolds[button] > 0; }
};

}  // namespace mg
