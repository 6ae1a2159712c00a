/*
 * Turns a pointer press into a step of the running shape, and the end of that press into the end
 * of the shape's hold. Pointer up and disabling both end in Release, where mPressed makes one
 * press count once.
 */
#include "falling_blocks/eluosi_block_step_button.h"

#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui_controls/button.h"

namespace mg {

void ELuoSiBlockStepButton::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  Button* button = gameObject()->GetComponent<Button>();
  if (button && !button->IsInteractable()) return;
  // Set before a shape is looked for, so even a press with no running shape gets its release frame
  // stamped for EndsAPress.
  mPressed = true;
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  if (ELuoSiBlockShape* shape = gm ? gm->RunningShape() : nullptr) shape->PressStep(direction);
}

void ELuoSiBlockStepButton::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  Release();
}

void ELuoSiBlockStepButton::OnDisable() { Release(); }

void ELuoSiBlockStepButton::Release() {
  if (!mPressed) return;
  mPressed = false;
  mReleasedFrame = Time::frameCount();
  ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance();
  if (ELuoSiBlockShape* shape = gm ? gm->CurrentShape() : nullptr) shape->ReleaseStep(direction);
}

bool ELuoSiBlockStepButton::EndsAPress() const { return mReleasedFrame == Time::frameCount(); }

}  // namespace mg
