/*
 * Keeps the two optional graphics in step with the on/off state: both setters and OnEnable end in
 * ShowState, while clicks and submits go through SetIsOn so that listeners hear of them.
 */
#include "runtime/ui_controls/toggle.h"

#include "runtime/ui/graphic.h"

namespace mg {

void Toggle::SetIsOn(bool on) {
  // Stops a listener that sets the same value again from recursing.
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
  if (Graphic* g = offGraphic.Get()) g->SetEnabled(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace mg
