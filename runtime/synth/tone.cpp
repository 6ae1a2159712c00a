/*
 * Converts MIDI note numbers to hertz, fractions included: 81 gives 880.
 */
#include "runtime/synth/tone.h"

#include <cmath>

namespace mg {

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace mg
