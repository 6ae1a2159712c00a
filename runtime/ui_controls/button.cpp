/*
 * Sends pointer clicks of button 0 and submits through one check, so neither reaches the listeners
 * while the button is inactive, disabled or not interactable.
 */
#include "runtime/ui_controls/button.h"

namespace mg {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace mg
