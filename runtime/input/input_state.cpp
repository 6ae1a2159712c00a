/*
 * Clears what lasts a single frame and leaves held keys, button holds, the pointer position and
 * live touches in place.
 */
#include "runtime/input/input_state.h"

#include <vector>

namespace mg {

void InputState::BeginFrame() {
  down.reset();
  up.reset();
  buttonDown.reset();
  buttonUp.reset();
  textEdits.clear();
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace mg
