/*
 * Resets what lasts one frame; held keys, button counts and the composition carry over.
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
  for (std::vector<Touch>* list : {&touches, &presses}) {
    // Finished entries stayed readable for the frame in which they ended.
    std::erase_if(*list, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : *list) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = {};
    }
  }
}

}  // namespace mg
