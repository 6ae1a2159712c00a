/*
 * Works out a note's loudness: attack, decay and sustain while held, then a straight fade.
 */
#include "runtime/synth/envelope.h"

#include <algorithm>

namespace mg {

namespace {

float HeldLevel(const Envelope& e, float t) {
  if (t < 0) return 0;
  if (e.attack > 0 && t < e.attack) return t / e.attack;
  t -= std::max(e.attack, 0.0f);
  if (e.decay > 0 && t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
  return std::clamp(e.sustain, 0.0f, 1.0f);
}

}  // namespace

float Envelope::At(float t, float held) const {
  if (t < 0) return 0;
  if (t < held) return HeldLevel(*this, t);
  if (release <= 0) return 0;
  float after = t - held;
  if (after >= release) return 0;
  // Fades from the level reached at let-go: attack 0.1, held 0.05 and release 0.2 give 0.5 at 0.05
  // and 0.25 at 0.15.
  return HeldLevel(*this, held) * (1.0f - after / release);
}

}  // namespace mg
