#pragma once
// Makes a touch-pad button a held sideways step: the press steps the current shape at once and
// holding it down repeats the step (ELuoSiBlockShape's hold); the release, or the button going
// away, ends it. Sits on the button's object beside the Button, whose click then has nothing
// left to do for a pointer: the press already stepped.
#include <cstdint>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"

namespace mg {

class ELuoSiBlockStepButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int direction = -1;  // ELuoSiBlockShape::kLeft or kRight

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  // A hidden button gets no release: let go of its hold.
  void OnDisable() override;

  // True inside the click that ends a press of this button (the click follows the release in
  // the same frame).
  bool EndsAPress() const;

 private:
  void Release();

  bool mPressed = false;
  uint64_t mReleasedFrame = UINT64_MAX;
};

}  // namespace mg
