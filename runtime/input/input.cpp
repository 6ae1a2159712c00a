/*
 * Answers input queries from the InputState of the current InputSystem and passes text input
 * requests on to that system. The getters fetch the state anew through State() on each call, so
 * they follow whichever system is current. With no current system they return false, zero or empty
 * values and the requests do nothing, so callers need no check of their own.
 */
#include "runtime/input/input.h"

#include "runtime/input/input_event.h"
#include "runtime/input/input_system.h"

namespace mg {
namespace {

const InputState* State() {
  InputSystem* s = InputSystem::Current();
  return s ? &s->state() : nullptr;
}

// KeyCode::None (0) and values from 320 up read as not pressed. The range test has to come first,
// because operator[] of a bitset does not check its index.
bool KeyBit(const std::bitset<kKeyCodeLimit>& bits, KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < kKeyCodeLimit && bits[k];
}

bool ValidButton(int button) { return button >= 0 && button < InputState::kMouseButtons; }

}  // namespace

// In the frame of a normal press both GetKey and GetKeyDown are true; in the frame of its release
// GetKey is already false and GetKeyUp is true.
bool Input::GetKey(KeyCode key) { const InputState* s = State(); return s && KeyBit(s->held, key); }
bool Input::GetKeyDown(KeyCode key) { const InputState* s = State(); return s && KeyBit(s->down, key); }
bool Input::GetKeyUp(KeyCode key) { const InputState* s = State(); return s && KeyBit(s->up, key); }

bool Input::anyKey() {
  const InputState* s = State();
  if (!s) return false;
  // Button holds are counts, not bits, so each button is asked in turn.
  return s->held.any() || s->ButtonHeld(0) || s->ButtonHeld(1) || s->ButtonHeld(2);
}

bool Input::anyKeyDown() {
  const InputState* s = State();
  return s && (s->down.any() || s->buttonDown.any());
}

Vec3 Input::mousePosition() {
  const InputState* s = State();
  return s ? Vec3(s->pointerPosition) : Vec3{};
}

bool Input::GetMouseButton(int button) { const InputState* s = State(); return s && s->ButtonHeld(button); }
bool Input::GetMouseButtonDown(int button) {
  const InputState* s = State();
  return s && ValidButton(button) && s->buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  const InputState* s = State();
  return s && ValidButton(button) && s->buttonUp[button];
}

int Input::pressCount() { const InputState* s = State(); return s ? static_cast<int>(s->presses.size()) : 0; }

Touch Input::GetPress(int index) {
  const InputState* s = State();
  // A default Touch would carry finger id 0, which is a real touch.
  if (!s || index < 0 || index >= static_cast<int>(s->presses.size())) return {kMousePointerId};
  return s->presses[index];
}

int Input::touchCount() { const InputState* s = State(); return s ? static_cast<int>(s->touches.size()) : 0; }

Touch Input::GetTouch(int index) {
  const InputState* s = State();
  if (!s || index < 0 || index >= static_cast<int>(s->touches.size())) return {};
  return s->touches[index];
}

const std::vector<TextEdit>& Input::textEdits() {
  // The result is a reference, so the empty fallback must outlive the call.
  static const std::vector<TextEdit> kNone;
  const InputState* s = State();
  return s ? s->textEdits : kNone;
}

const std::string& Input::compositionString() {
  static const std::string kNone;
  const InputState* s = State();
  return s ? s->composition : kNone;
}

int Input::compositionCursor() { const InputState* s = State(); return s ? s->compositionCursor : 0; }

void Input::StartTextInput() {
  if (InputSystem* s = InputSystem::Current()) s->SetTextInputActive(true);
}
void Input::StopTextInput() {
  if (InputSystem* s = InputSystem::Current()) s->SetTextInputActive(false);
}
bool Input::isTextInputActive() { const InputState* s = State(); return s && s->textInputActive; }
void Input::SetTextInputRect(Rect screenRect) {
  if (InputSystem* s = InputSystem::Current()) s->SetTextInputRect(screenRect);
}

}  // namespace mg
