#pragma once
// Sits on a text input field of a popup and tracks whether the host's on-screen keyboard
// should be shown for it: a click on the field opens it, leaving the field while it is not
// being edited closes it. Without a host service only the flag changes.
#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/object.h"

namespace mg {

class InputField;

class WxInputs : public Component, public IPointerClickHandler, public IPointerExitHandler {
 public:
  Ref<InputField> input;
  bool isShowKeyboard = false;

  void Awake() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void ShowKeyboard();
  void HideKeyboard();
};

}  // namespace mg
