/*
 * Keeps a number within its limits, shows it through the anchors of the fill and handle, and turns
 * presses, drags and arrow keys back into that number. Input ends in SetValue, which cleans the
 * value, redraws and notifies; SetValueWithoutNotify does the same silently.
 */
#include "runtime/ui_controls/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"

namespace mg {
namespace {

// The rect the value runs along: the parent of the fill (or of the handle), else the slider's.
RectTransform* Track(const Slider& s) {
  // The part's parent is measured, not the part itself, because the fill changes size with the
  // value.
  for (RectTransform* part : {s.fillRect.Get(), s.handleRect.Get()})
    if (part && part->parent() && part->parent()->IsRectTransform()) return static_cast<RectTransform*>(part->parent());
  return GetRectTransform(&s);
}

}  // namespace

// Accepts limits in either order. NaN and infinity become the lower limit before the clamp, which
// cannot handle NaN. With whole numbers from 0 to 10, 12.3 gives 10 and 3.6 gives 4.
float Slider::Clean(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float before = value_;
  SetValueWithoutNotify(v);
  // Compares cleaned values, so asking for 12 when already at a maximum of 10 fires nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

// At a normalized 0.25 on a horizontal slider the fill spans anchors 0 to 0.25, or 0.75 to 1 when
// reversed, and both handle anchors sit at 0.25 or 0.75. The other axis stays stretched from 0 to
// 1.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 min{0, 0}, max{1, 1};
    if (reversed()) (axis == 0 ? min.x : min.y) = 1 - n;
    else (axis == 0 ? max.x : max.y) = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed() ? 1 - n : n;
    Vec2 min{0, 0}, max{1, 1};
    if (axis == 0) min.x = max.x = at;
    else min.y = max.y = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateFromPointer(Vec2 screenPoint) {
  RectTransform* track = Track(*this);
  if (!track) return;
  Rect r = track->WorldRect();
  float length = horizontal() ? r.width : r.height;
  if (length <= 0) return;
  // On a track starting at 100 and 200 long, a pointer at 150 gives 0.25. Points beyond the ends
  // are clamped by SetNormalizedValue.
  float n = horizontal() ? (screenPoint.x - r.x) / length : (screenPoint.y - r.y) / length;
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Cleans the value against the current limits and places the parts, without firing the event.
  SetValueWithoutNotify(value_);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == 0 && IsInteractable()) UpdateFromPointer(eventData.position);
}

// Nothing to record: OnDrag works from the pointer's absolute position, not from an offset.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) UpdateFromPointer(eventData.position);
}

// Arrows across the axis move the selection; those along it change the value, by a tenth of the
// range (2 for 0 to 20) or by 1 for whole numbers. At an end they still stay here, and the clamp
// holds the value.
void Slider::OnMove(AxisEventData& eventData) {
  if (!IsInteractable()) return Selectable::OnMove(eventData);
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  bool alongAxis = horizontal() ? (eventData.moveDir == MoveDirection::Left || eventData.moveDir == MoveDirection::Right)
                                : (eventData.moveDir == MoveDirection::Up || eventData.moveDir == MoveDirection::Down);
  if (!alongAxis) return Selectable::OnMove(eventData);
  bool increase = eventData.moveDir == MoveDirection::Right || eventData.moveDir == MoveDirection::Up;
  if (reversed()) increase = !increase;
  SetValue(value_ + (increase ? step : -step));
}

}  // namespace mg
