/*
 * Starts the emitter on enable, because AddBurst turns playOnAwake off.
 */
#include "brick_ball/fx_replay.h"

#include "runtime/render/particle_emitter.h"

namespace mg::brickball {

void FxReplay::OnEnable() {
  if (emitter) emitter->Play();
}

}  // namespace mg::brickball
