/*
 * Pointer and selection events feed one Grow call, which tweens the object's scale up or back.
 */
#pragma once
// Grows its object a little while pointed at or selected.
#include "runtime/component.h"
#include "runtime/input/event_handlers.h"

namespace mg::pushbox {

class FocusUI : public Component,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public ISelectHandler,
                public IDeselectHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Grow(true); }
  // Pointer and selection are not tracked apart: the latest event decides the size, even while the
  // other still holds.
  void OnPointerExit(PointerEventData&) override { Grow(false); }
  void OnSelect(BaseEventData&) override { Grow(true); }
  void OnDeselect(BaseEventData&) override { Grow(false); }

 private:
  void Grow(bool focused);
};

}  // namespace mg::pushbox
