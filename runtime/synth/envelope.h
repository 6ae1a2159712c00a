#pragma once
// Attack-decay-sustain-release loudness curve of one note, 0..1.
namespace mg {

struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.05f;    // seconds from full level down to sustain
  float sustain = 0.7f;   // level held while the note is held
  float release = 0.05f;  // seconds to silence after the note is let go

  // Level `t` seconds after the note started, for a note held `held` seconds.
  float At(float t, float held) const;
  // Seconds until silence for a note held `held` seconds.
  float Length(float held) const { return held + (release > 0 ? release : 0); }

  // A percussive pluck: instant attack, then a fall to silence over `decaySeconds`.
  static constexpr Envelope Pluck(float decaySeconds) { return {0.002f, decaySeconds, 0.0f, 0.01f}; }
};

}  // namespace mg
