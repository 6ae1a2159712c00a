#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider (or by
// the arrow keys of its axis while selected) and shown by stretching fillRect and moving
// handleRect along their parents' rects.
#include "runtime/input/event_handlers.h"
#include "runtime/object.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/ui_event.h"

namespace mg {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void UpdateFromPointer(Vec2 screenPoint);
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
};

}  // namespace mg
