/*
 * A click starts a countdown and disables the button; Update counts it down by frame time and
 * enables the button again at zero.
 */
#include "box_pushing/button_lock_interval.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {

void ButtonLockInterval::Awake() { _btn = GetComponent<Button>(); }

void ButtonLockInterval::OnEnable() {
  if (Button* b = _btn.Get()) _listener = b->onClick.AddListener([this] { OnClick(); });
}

void ButtonLockInterval::OnDisable() {
  if (Button* b = _btn.Get()) b->onClick.RemoveListener(_listener);
  _listener = 0;
}

void ButtonLockInterval::OnClick() {
  _cd = LockCD;
  if (Button* b = _btn.Get()) b->interactable = false;
}

void ButtonLockInterval::Update() {
  // With no countdown running, interactable is left alone, so other code may set it between
  // clicks.
  if (_cd <= 0) return;
  _cd -= Time::deltaTime();
  if (_cd > 0) return;
  if (Button* b = _btn.Get()) b->interactable = true;
}

}  // namespace mg::pushbox
