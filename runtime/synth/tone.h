#pragma once
// One note for SoundBuffer::AddTone, written with designated initializers:
//   buffer.AddTone({.wave = Wave::Square, .frequency = 988, .seconds = 0.07f}, 0.0f);
#include <cstdint>

#include "runtime/synth/envelope.h"
#include "runtime/synth/oscillator.h"

namespace mg {

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;     // Hz at the start
  float endFrequency = 0;    // Hz at the end of the held part; 0 keeps the pitch (an exponential slide)
  float seconds = 0.1f;      // held time; the release follows
  Envelope envelope{};
  float volume = 0.5f;
  float duty = 0.5f;         // square waves only
  float lowPassHz = 0;       // one-pole low-pass on this note; 0 leaves it open
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  uint32_t seed = 1;         // noise only
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace mg
