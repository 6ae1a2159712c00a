#pragma once
// Removes a finished effect: plays its burst (when it has one) and destroys its own object
// `time` seconds after it was made.
#include "runtime/component.h"
#include "runtime/object.h"

namespace mg::pushbox {

class BangEffect;

class DestroyOnPlayOver : public Component {
 public:
  Ref<BangEffect> fragmentParticles;  // may be empty
  float time = 1;

  void Awake() override;
};

}  // namespace mg::pushbox
