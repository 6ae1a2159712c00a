#pragma once
// Plays a pooled effect each time its object comes out of the pool.
#include "runtime/component.h"

namespace mg {
class ParticleEmitter;
}

namespace mg::brickball {

class FxReplay : public Component {
 public:
  Ref<ParticleEmitter> emitter;
  void OnEnable() override;
};

}  // namespace mg::brickball
