/*
 * Tweens the object's scale to 1.1 or back to 1 over 0.2 seconds.
 */
#include "box_pushing/focus_ui.h"

#include "runtime/tween/tweens.h"

namespace mg::pushbox {

void FocusUI::Grow(bool focused) {
  // A tween still running would compete with the new one for the scale.
  KillTweensOf(transform());
  DOScale(transform(), focused ? 1.1f : 1.0f, 0.2f);
}

}  // namespace mg::pushbox
