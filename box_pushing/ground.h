#pragma once
// The backdrop behind the board: stretched to the visible area when it starts.
#include "runtime/component.h"

namespace mg::pushbox {

class Ground : public Component {
 public:
  void Start() override;
};

}  // namespace mg::pushbox
