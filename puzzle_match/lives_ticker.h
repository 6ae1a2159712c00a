#pragma once
// Lives come back while the player is in the lobby too: this applies the regeneration when
// the lobby is built (before its buttons test "num_lives") and every second after, and keeps
// the lobby's lives counter in step.
#include "runtime/component.h"

namespace mg::puzzlematch {

class LivesTicker : public Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  void Tick();
  float nextIn_ = 0;
};

}  // namespace mg::puzzlematch
