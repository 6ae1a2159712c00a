/*
 * Keeps isShowKeyboard in step with pointer events: a click sets it, and an exit clears it unless
 * the field is focused.
 */
#include "lobby/rewards/wx_inputs.h"

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui_controls/input_field.h"

namespace mg {

void WxInputs::Awake() {
  // A field already assigned is kept; otherwise the component is looked up here.
  if (!input) input = GetComponent<InputField>();
}

void WxInputs::OnPointerClick(PointerEventData&) {
  Log("OnPointerClick");
  ShowKeyboard();
}

void WxInputs::OnPointerExit(PointerEventData&) {
  Log("OnPointerExit");
  InputField* field = input.Get();
  const bool editing = field && field->isFocused();
  if (!editing && isShowKeyboard) HideKeyboard();
}

void WxInputs::ShowKeyboard() {
  if (isShowKeyboard) return;
  isShowKeyboard = true;
}

void WxInputs::HideKeyboard() {
  if (!isShowKeyboard) return;
  isShowKeyboard = false;
}

}  // namespace mg
