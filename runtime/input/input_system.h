#pragma once
// Step 1 of the frame for input: takes the queued platform events, updates what Input answers
// and drives the event system. The window feeds the queue from SDL (HandleSdlEvent); scripts
// and tests inject the same events with Queue, so both paths run the same code.
//
// Every transition stays visible for a whole frame: when a key or pointer that went down this
// frame is released in the same frame's events (a quick tap between two frames), the release
// and everything after it wait for the next frame.
#include <deque>

#include "runtime/engine.h"
#include "runtime/input/event_system.h"
#include "runtime/input/input_event.h"
#include "runtime/input/input_state.h"

union SDL_Event;

namespace mg {

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;

  // The input system of the newest live engine that has one, or nullptr.
  static InputSystem* Current();

  void Queue(InputEvent event);
  // Translates an SDL event of the window (keys, mouse, touch, text, IME, focus); other
  // events are ignored. Window coordinates are scaled to the window's pixel size; a press
  // outside the portrait viewport (on the side bars) is dropped.
  void HandleSdlEvent(const SDL_Event& event);
  size_t queuedCount() const { return queue_.size(); }

  void BeginFrame() override;

  const InputState& state() const { return state_; }
  EventSystem& eventSystem() { return events_; }

  // Top-left window pixels (SDL, scripts) to the screen space of Input and pointer events
  // (the viewport, origin bottom left, y up), and back.
  Vec2 ToScreenSpace(Vec2 topLeft) const;
  Vec2 ToTopLeft(Vec2 screen) const;

  void SetTextInputActive(bool on);
  void SetTextInputRect(Rect screenRect);

 private:
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& e);
  void ApplyKey(const InputEvent& e);
  void PointerDown(const InputEvent& e, Vec2 pos);
  void PointerUp(const InputEvent& e, Vec2 pos);
  void PointerMove(const InputEvent& e, Vec2 pos);
  void ReleaseEverything();
  Touch* FindTouch(int id);
  int TouchIdFor(long long fingerId, bool create);
  void ForgetFinger(long long fingerId);

  Engine& engine_;
  InputState state_;
  EventSystem events_;
  std::deque<InputEvent> queue_;
  // Transitions made this frame, to keep a down and its release in separate frames.
  std::bitset<kKeyCodeLimit> changedThisFrame_;
  std::vector<int> pointersChangedThisFrame_;
  std::vector<int> pointersDown_;
  std::vector<std::pair<long long, int>> fingers_;  // SDL finger id -> touch id
  bool sdlTextInputChecked_ = false;
  InputSystem* previous_ = nullptr;
};

}  // namespace mg
