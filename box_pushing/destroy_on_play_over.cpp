/*
 * Awake schedules the destruction whether or not there is a burst to play.
 */
#include "box_pushing/destroy_on_play_over.h"

#include "box_pushing/bang_effect.h"
#include "runtime/game_object.h"

namespace mg::pushbox {

void DestroyOnPlayOver::Awake() {
  if (BangEffect* burst = fragmentParticles.Get()) burst->Play();
  Destroy(gameObject(), time);
}

}  // namespace mg::pushbox
