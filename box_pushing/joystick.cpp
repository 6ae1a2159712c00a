/*
 * Merges two input sources into one direction value and reports it through onStickValueChange. Key
 * changes are queued per frame by CollectKeys and consumed by FixedUpdate; pointer events fire
 * straight from the drag handlers. _isStickMode decides between them: while a drag runs, the fixed
 * steps leave the keys alone. Both sources share _lastValue, so an unchanged direction is not sent
 * again. InputAllowed gates new input from either side.
 */
#include "box_pushing/joystick.h"

#include <algorithm>

#include "box_pushing/push_box_main.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/input/pointer_event_data.h"
#include "runtime/render/camera.h"
#include "runtime/transform.h"
#include "runtime/ui/canvas_group.h"

namespace mg::pushbox {
namespace {

constexpr KeyCode kArrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};

Vec2 KeyValue(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow: return {0, 1};
    case KeyCode::DownArrow: return {0, -1};
    case KeyCode::LeftArrow: return {-1, 0};
    case KeyCode::RightArrow: return {1, 0};
    default: break;
  }
  return {};
}

// Compares squared length, so values closer than about 0.00001 count as equal.
bool Same(Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-10f; }

}  // namespace

bool Joystick::InputAllowed() {
  // The stage stays built behind the lobby; it must not walk while the lobby is in front, nor
  // behind a message that asks the player something.
  PushBoxMain* host = PushBoxMain::Ins;
  // Without a host there is nothing to block input, so the stick also works on its own.
  return !host || (host->IsPlaying() && !host->IsModalShowing());
}

void Joystick::Start() {
  if (Transform* border = stickBorder.Get()) _stickBorderInitPos = border->localPosition();
}

void Joystick::Update() { CollectKeys(); }

// Called from both Update and FixedUpdate, so the keys are read by whichever comes first in a
// frame; the frame number stops the second call from queueing the same changes twice.
void Joystick::CollectKeys() {
  const uint64_t frame = Time::frameCount();
  if (frame == _collectedFrame) return;
  _collectedFrame = frame;
  KeyBatch batch;
  for (KeyCode key : kArrows)
    if (Input::GetKeyDown(key)) batch.downs.push_back(key);
  for (KeyCode key : kArrows)
    if (Input::GetKeyUp(key)) batch.ups.push_back(key);
  if (batch.downs.empty() && batch.ups.empty()) return;
  // Checked after the frame is marked as read, so changes made while input is blocked are
  // discarded, not picked up later in that frame.
  if (!InputAllowed()) return;
  _keyBatches.push_back(std::move(batch));
}

void Joystick::ApplyKeys(const KeyBatch& batch) {
  for (KeyCode key : batch.downs) {
    // Erasing first keeps each key in the list once. Holding Up and then pressing Right gives
    // {Right, Up} and the value (1, 0); releasing Right leaves {Up} and (0, 1).
    std::erase(_pressedKeyCode, key);
    _pressedKeyCode.insert(_pressedKeyCode.begin(), key);
  }
  for (KeyCode key : batch.ups) std::erase(_pressedKeyCode, key);
}

void Joystick::FixedUpdate() {
  CollectKeys();
  if (!InputAllowed()) {
    Halt();
    return;
  }
  // Batches collected during a drag stay queued and are applied one per step once it ends, so the
  // held-key list catches up.
  if (_isStickMode) return;
  if (!_keyBatches.empty()) {
    ApplyKeys(_keyBatches.front());
    _keyBatches.pop_front();
  }
  const Vec2 value = _pressedKeyCode.empty() ? Vec2{} : KeyValue(_pressedKeyCode.front());
  if (Same(value, _lastValue)) return;
  _lastValue = value;
  Fire(value);
}

// Leaves _isStickMode set, so a drag cut short here still reaches OnEndDrag, which puts the knob
// and ring back.
void Joystick::Halt() {
  // Keys held when input stopped would walk on once it resumes; they must be pressed again.
  _keyBatches.clear();
  _pressedKeyCode.clear();
  if (Same(_lastValue, Vec2{})) return;
  _lastValue = {};
  Fire({});
}

void Joystick::Fire(Vec2 value) {
  if (onStickValueChange) onStickValueChange(value);
}

CanvasGroup* Joystick::BorderGroup() const {
  Transform* border = stickBorder.Get();
  return border ? border->gameObject()->GetComponent<CanvasGroup>() : nullptr;
}

Vec3 Joystick::PointerWorld(Vec2 screen) const {
  Camera* cam = camera.Get();
  // Without a camera, 100 pixels count as one world unit, the same scale OnDrag uses to place the
  // knob.
  if (!cam) return Vec3(screen.x / 100, screen.y / 100, 0);
  Vec3 w = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0));
  w.z = 0;
  return w;
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (!InputAllowed()) return;
  if (Transform* border = stickBorder.Get()) border->SetPosition(Vec3(eventData.position.x, eventData.position.y, 0));
  if (CanvasGroup* group = BorderGroup()) group->alpha = 1;
}

void Joystick::OnPointerUp(PointerEventData&) {
  // A drag ends after the release and restores the ring itself.
  if (!_isStickMode) RestoreBorder();
}

void Joystick::RestoreBorder() {
  if (CanvasGroup* group = BorderGroup()) group->alpha = 0.5f;
  if (Transform* border = stickBorder.Get()) border->SetLocalPosition(_stickBorderInitPos);
}

void Joystick::OnBeginDrag(PointerEventData& eventData) {
  if (!InputAllowed()) return;
  if (Transform* knob = stick.Get()) {
    // The knob's place at the start of the drag is the base for each later offset; OnDrag adds to
    // it, not to the current position, so moves do not accumulate.
    _stickPos = knob->position();
    _stickPos.z = 0;
  }
  _isStickMode = true;
  _touchStartPos = PointerWorld(eventData.position);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  if (!_isStickMode || !InputAllowed()) return;
  Vec3 d = PointerWorld(eventData.position) - _touchStartPos;
  d.z = 0;
  // A drag of 0.9 to the right is cut to 0.6, which moves the knob 60 pixels and sends (0.6, 0). A
  // drag of 0.1 moves it 10 pixels but sends zero, being under minRadius.
  if (d.Length() > maxRadius) d = d.Normalized() * maxRadius;
  // The knob is drawn on a canvas whose world space is screen pixels.
  if (Transform* knob = stick.Get()) knob->SetPosition(_stickPos + d * 100.0f);
  const Vec2 value = d.Length() < minRadius ? Vec2{} : Vec2{d.x, d.y};
  if (Same(value, _lastValue)) return;
  _lastValue = value;
  Fire(value);
}

void Joystick::OnEndDrag(PointerEventData&) {
  // A drag refused by OnBeginDrag never entered stick mode, so there is nothing to undo.
  if (!_isStickMode) return;
  if (Transform* knob = stick.Get()) knob->SetLocalPosition({0, 0, 0});
  Fire({});  // _lastValue stays: the next keyboard step sends zero once more
  _isStickMode = false;
  RestoreBorder();
}

}  // namespace mg::pushbox
