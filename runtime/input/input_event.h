#pragma once
// One platform event waiting for the next frame's step 1. The window feeds them from SDL and
// scripts inject the same kinds headless, so both paths run the same code. Positions are
// screen pixels with the origin at the top left, as SDL and the scripts give them.
#include <string>

#include "runtime/input/key_code.h"
#include "runtime/math.h"

namespace mg {

// The mouse is pointer -1; touches are 0, 1, ... in the order the fingers went down.
inline constexpr int kMousePointerId = -1;

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    KeyRepeat,    // a held key repeating: reaches text editing only
    PointerDown,
    PointerMove,
    PointerUp,
    Text,         // committed text, UTF-8
    Composition,  // the IME's text being composed (empty when composition ends)
    FocusLost,    // the window lost focus: every held key and pointer is released
  };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int pointerId = kMousePointerId;
  int button = 0;  // 0 left, 1 right, 2 middle
  Vec2 position;
  std::string text;
  int cursor = 0;  // caret inside a composition, in bytes

  static InputEvent Key(Kind kind, KeyCode key) { InputEvent e; e.kind = kind; e.key = key; return e; }
  static InputEvent Pointer(Kind kind, Vec2 topLeftPixels, int pointerId = kMousePointerId, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = topLeftPixels;
    e.pointerId = pointerId;
    e.button = button;
    return e;
  }
  static InputEvent TypedText(std::string utf8) { InputEvent e; e.kind = Kind::Text; e.text = std::move(utf8); return e; }
};

}  // namespace mg
