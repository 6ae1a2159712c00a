#pragma once
// An on/off switch: a click or a submit flips isOn and tells the onValueChanged listeners.
// The optional graphic (a check mark, a lit knob) is shown while on, and the optional
// offGraphic while off.
#include "runtime/input/event_handlers.h"
#include "runtime/object.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/ui_event.h"

namespace mg {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Ref<Graphic> graphic;
  Ref<Graphic> offGraphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace mg
