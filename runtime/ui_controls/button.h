#pragma once
// A control that runs its onClick listeners when clicked (pressed and released over it, not
// dragged) or submitted from the keyboard while selected, provided it is interactable.
#include "runtime/input/event_handlers.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/ui_event.h"

namespace mg {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void Press();
};

}  // namespace mg
