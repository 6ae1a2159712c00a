#pragma once
// Static view of this frame's keys, pointer and touches, in the manner the games are written
// against. State changes only in step 1 of a frame (the input system's BeginFrame), so every
// component sees the same answers during the frame. Screen positions here are pixels with the
// origin at the bottom left and y growing upward (see InputSystem::ToScreenSpace).
#include <string>
#include <vector>

#include "runtime/input/key_code.h"
#include "runtime/math.h"

namespace mg {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Committed text and editing keys of this frame, in the order they happened; the focused
// input field consumes them.
struct TextEdit {
  enum class Kind { Text, Key };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8, for Kind::Text
  KeyCode key = KeyCode::None;
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Any key held / gone down this frame, keyboard or pointer button.
  static bool anyKey();
  static bool anyKeyDown();

  // The last position of the mouse or of any touch; z is 0.
  static Vec3 mousePosition();
  // Button 0 is also held by any touch, as a phone's finger is the mouse.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Every pointer holding the primary button (the mouse as pointer -1, touches by their ids),
  // in the order they went down; a press released this frame is still listed, as Ended. A
  // game that follows one finger among several reads these instead of the button state, which
  // every pointer builds.
  static int pressCount();
  // An empty press (pointer -1, Began) outside 0..pressCount()-1.
  static Touch GetPress(int index);

  static int touchCount();
  // An empty touch outside 0..touchCount()-1.
  static Touch GetTouch(int index);

  static const std::vector<TextEdit>& textEdits();
  // The IME's uncommitted text and the caret inside it (bytes).
  static const std::string& compositionString();
  static int compositionCursor();

  // Asks the platform for text (and IME) events; a no-op headless, where scripts type.
  static void StartTextInput();
  static void StopTextInput();
  static bool isTextInputActive();
  // Where the IME's candidate window should appear, in screen space.
  static void SetTextInputRect(Rect screenRect);
};

}  // namespace mg
