/*
 * Holds one short recipe per effect and renders it on request. MakeSfx picks the recipe, which
 * sizes a SoundBuffer, layers tones at start times in seconds and returns the mix as a clip.
 * ToClip scales the whole mix to the peak it is given, so volumes inside a recipe only balance its
 * layers, while that last argument sets the loudness of the effect, from 0.3 for MoveTick to 0.85
 * for Bomb. Pitch comes from Detune or from the variant itself, noise from SeedOf, and nothing is
 * kept between calls.
 */
#include "runtime/synth/sfx.h"

#include <array>
#include <cmath>
#include <string>

#include "runtime/log.h"
#include "runtime/synth/sound_buffer.h"

namespace mg {

namespace {

// Indexed by the value of Sfx, so the order must follow the enum exactly. The compiler checks only
// that there are not too many names; a missing one would leave an empty entry at the end and shift
// the names after the gap.
constexpr std::array<std::string_view, kSfxCount> kNames = {
    "button_click", "coin", "step", "push", "win_fanfare", "lose", "drop", "rotate", "move_tick", "row_clear",
    "merge_pop", "bomb", "spawn", "combo", "error", "whoosh", "sparkle", "score_tick", "shutter", "ball_hit",
    "power_up",
};

// A repeatable pitch change of up to a semitone either way for numbered variants.
float Detune(int variant) {
  // The double remainder keeps negative variants in 0..4 before centring them on zero. Variant 2
  // leaves the pitch alone, 0 lowers it by a semitone (factor about 0.944), and -1 becomes 4 and
  // raises it by a semitone. The pitch repeats every five variants.
  int step = ((variant % 5) + 5) % 5 - 2;
  return std::exp2(static_cast<float>(step) * 0.5f / 12.0f);
}
// The unsigned arithmetic wraps for negative or large variants instead of overflowing. A result of
// 0 is harmless, since Oscillator swaps it for a fixed nonzero seed.
uint32_t SeedOf(int variant) { return 0x1234567u + static_cast<uint32_t>(variant) * 7919u; }

// A falling sine gives the body and a 6 ms noise burst the sharp start.
PcmClip ButtonClick(int v) {
  SoundBuffer b(0.07f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Sine, .frequency = 1300 * k, .endFrequency = 700 * k, .seconds = 0.04f,
             .envelope = Envelope::Pluck(0.045f), .volume = 0.8f},
            0);
  // At a buffer rate of 44100 Hz this frequency is one cycle per sample, so the oscillator draws a
  // new random value for every sample. That is white noise, and lowPassHz alone shapes its colour;
  // the other recipes use the same value for the same reason.
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.006f, .envelope = Envelope::Pluck(0.006f),
             .volume = 0.25f, .lowPassHz = 5000, .seed = SeedOf(v)},
            0);
  return b.ToClip(0.5f);
}

// Two notes in a row: the second starts at 0.07 s, just as the first enters its 10 ms release, so
// they join without a gap. The second ends at 0.07 + 0.05 + 0.25 = 0.37 s, inside the 0.4 s
// buffer.
PcmClip Coin(int v) {
  SoundBuffer b(0.4f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Square, .frequency = 988 * k, .seconds = 0.07f, .envelope = {0.002f, 0.02f, 0.8f, 0.01f},
             .volume = 0.4f, .duty = 0.35f, .lowPassHz = 6000},
            0);
  b.AddTone({.wave = Wave::Square, .frequency = 1319 * k, .seconds = 0.05f, .envelope = {0.002f, 0.05f, 0.6f, 0.25f},
             .volume = 0.4f, .duty = 0.35f, .lowPassHz = 6000},
            0.07f);
  return b.ToClip(0.55f);
}

PcmClip Step(int v) {
  SoundBuffer b(0.08f);
  // Comparing with 0 rather than 1 matters for negative odd variants, whose remainder is -1; they
  // still get the higher foot.
  float k = v % 2 == 0 ? 1.0f : 1.12f;  // left and right feet
  b.AddTone({.wave = Wave::Triangle, .frequency = 190 * k, .endFrequency = 110 * k, .seconds = 0.04f,
             .envelope = Envelope::Pluck(0.05f), .volume = 0.7f},
            0);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.02f, .envelope = Envelope::Pluck(0.03f),
             .volume = 0.3f, .lowPassHz = 1200, .seed = SeedOf(v)},
            0);
  return b.ToClip(0.35f);
}

// Low-passed noise makes the scrape, and a sinking sine 10 ms later adds the weight.
PcmClip Push(int v) {
  SoundBuffer b(0.22f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.12f, .envelope = {0.01f, 0.05f, 0.5f, 0.06f},
             .volume = 0.6f, .lowPassHz = 700, .seed = SeedOf(v)},
            0);
  b.AddTone({.wave = Wave::Sine, .frequency = 120 * k, .endFrequency = 70 * k, .seconds = 0.1f,
             .envelope = Envelope::Pluck(0.14f), .volume = 0.8f},
            0.01f);
  return b.ToClip(0.5f);
}

// Each step of the arpeggio is a thin square wave doubled by a triangle an octave below, since
// halving a frequency lowers it by twelve semitones.
PcmClip WinFanfare(int v) {
  SoundBuffer b(1.5f);
  float k = Detune(v);
  const float notes[] = {72, 76, 79, 84};  // C major arpeggio up to the octave
  for (int i = 0; i < 4; ++i) {
    float at = 0.11f * static_cast<float>(i);
    // The first three notes are held for 0.09 s but start 0.11 s apart, so their 0.25 s releases
    // ring on under the notes that follow. The last one is held longer to close the phrase.
    float held = i == 3 ? 0.5f : 0.09f;
    float f = NoteFrequency(notes[i]) * k;
    b.AddTone({.wave = Wave::Square, .frequency = f, .seconds = held, .envelope = {0.004f, 0.08f, 0.6f, 0.25f},
               .volume = 0.3f, .duty = 0.25f, .lowPassHz = 5000},
              at);
    b.AddTone({.wave = Wave::Triangle, .frequency = f * 0.5f, .seconds = held, .envelope = {0.004f, 0.1f, 0.7f, 0.25f},
               .volume = 0.35f},
              at);
  }
  // These start at 0.33 s because that is 3 * 0.11, the start of the last arpeggio note. They end
  // at 0.33 + 0.5 + 0.3 = 1.13 s, within the buffer; changing the note spacing means changing this
  // start too.
  for (float n : {64.0f, 67.0f}) {  // the chord under the last note
    b.AddTone({.wave = Wave::Triangle, .frequency = NoteFrequency(n) * k, .seconds = 0.5f,
               .envelope = {0.01f, 0.2f, 0.6f, 0.3f}, .volume = 0.25f},
              0.33f);
  }
  return b.ToClip(0.75f);
}

// Three notes fall by a semitone each, then a fourth slides down and wavers. Each of the three
// lasts 0.22 s plus a 0.06 s release, which is exactly the 0.28 s spacing, so one has faded out
// when the next begins.
PcmClip Lose(int v) {
  SoundBuffer b(1.3f);
  float k = Detune(v);
  const float notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    b.AddTone({.wave = Wave::Saw, .frequency = NoteFrequency(notes[i]) * k, .seconds = 0.22f,
               .envelope = {0.01f, 0.05f, 0.8f, 0.06f}, .volume = 0.4f, .lowPassHz = 1400},
              0.28f * static_cast<float>(i));
  }
  // Starts at 3 * 0.28 = 0.84 s and drops four semitones while held. With its release it ends at
  // 1.29 s, just inside the 1.3 s buffer.
  b.AddTone({.wave = Wave::Saw, .frequency = NoteFrequency(64) * k, .endFrequency = NoteFrequency(60) * k,
             .seconds = 0.35f, .envelope = {0.01f, 0.05f, 0.8f, 0.1f}, .volume = 0.4f, .lowPassHz = 1200,
             .vibratoHz = 6, .vibratoSemitones = 0.3f},
            0.84f);
  return b.ToClip(0.6f);
}

// The sine falls from 240 to 90 Hz for the thud, and the short noise marks the contact.
PcmClip Drop(int v) {
  SoundBuffer b(0.12f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Sine, .frequency = 240 * k, .endFrequency = 90 * k, .seconds = 0.06f,
             .envelope = Envelope::Pluck(0.09f), .volume = 0.8f},
            0);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.015f, .envelope = Envelope::Pluck(0.02f),
             .volume = 0.3f, .lowPassHz = 2500, .seed = SeedOf(v)},
            0);
  return b.ToClip(0.45f);
}

// The rising pitch ends with the held part at 45 ms; the 20 ms release then stays on the final
// pitch.
PcmClip Rotate(int v) {
  SoundBuffer b(0.08f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Square, .frequency = 620 * k, .endFrequency = 940 * k, .seconds = 0.045f,
             .envelope = {0.002f, 0.03f, 0.5f, 0.02f}, .volume = 0.4f, .duty = 0.3f, .lowPassHz = 4000},
            0);
  return b.ToClip(0.35f);
}

PcmClip MoveTick(int v) {
  SoundBuffer b(0.04f);
  b.AddTone({.wave = Wave::Triangle, .frequency = 1500 * Detune(v), .seconds = 0.01f,
             .envelope = Envelope::Pluck(0.025f), .volume = 0.6f},
            0);
  return b.ToClip(0.3f);
}

// A rising saw and a wash of noise start together, and three bell-like notes follow from 0.2 s,
// near the top of the sweep. The notes are four semitones apart: 84, 88 and 92.
PcmClip RowClear(int v) {
  SoundBuffer b(0.55f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Saw, .frequency = 300 * k, .endFrequency = 1500 * k, .seconds = 0.28f,
             .envelope = {0.01f, 0.1f, 0.6f, 0.12f}, .volume = 0.3f, .lowPassHz = 3000},
            0);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.25f, .envelope = {0.02f, 0.1f, 0.4f, 0.1f},
             .volume = 0.2f, .lowPassHz = 6000, .seed = SeedOf(v)},
            0);
  for (int i = 0; i < 3; ++i) {
    b.AddTone({.wave = Wave::Sine, .frequency = NoteFrequency(84.0f + 4.0f * static_cast<float>(i)) * k,
               .seconds = 0.02f, .envelope = Envelope::Pluck(0.18f), .volume = 0.35f},
              0.2f + 0.06f * static_cast<float>(i));
  }
  return b.ToClip(0.65f);
}

// The variant is a size here, so Detune is not used. Size 0 sweeps from 380 Hz and size 4 from
// about 269 Hz (factor 2^-0.5). Sizes beyond 12 keep the pitch of 12, but their noise still
// differs because SeedOf gets the unclamped number.
PcmClip MergePop(int v) {
  SoundBuffer b(0.16f);
  // Bigger fruit pop lower: a semitone and a half per size.
  float k = std::exp2(-1.5f * static_cast<float>(std::clamp(v, 0, 12)) / 12.0f);
  b.AddTone({.wave = Wave::Sine, .frequency = 380 * k, .endFrequency = 1100 * k, .seconds = 0.05f,
             .envelope = {0.002f, 0.05f, 0.3f, 0.06f}, .volume = 0.8f},
            0);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.01f, .envelope = Envelope::Pluck(0.012f),
             .volume = 0.25f, .lowPassHz = 3500, .seed = SeedOf(v)},
            0);
  return b.ToClip(0.6f);
}

PcmClip Bomb(int v) {
  SoundBuffer b(0.8f);
  float k = Detune(v);
  // Below the sample rate the noise holds each value for a while. At 3000 Hz a new one comes about
  // every 15 samples, and at 400 Hz about every 110, so the crackle coarsens into a rumble as it
  // slides.
  b.AddTone({.wave = Wave::Noise, .frequency = 3000 * k, .endFrequency = 400 * k, .seconds = 0.1f,
             .envelope = {0.002f, 0.6f, 0.0f, 0.05f}, .volume = 0.9f, .lowPassHz = 1800, .seed = SeedOf(v)},
            0);
  b.AddTone({.wave = Wave::Sine, .frequency = 110 * k, .endFrequency = 35 * k, .seconds = 0.3f,
             .envelope = {0.002f, 0.4f, 0.0f, 0.05f}, .volume = 0.9f},
            0);
  return b.ToClip(0.85f);
}

// The triangle runs an octave above the sine at both ends of its slide, but gets there in 40 ms
// instead of 60.
PcmClip Spawn(int v) {
  SoundBuffer b(0.14f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Sine, .frequency = 480 * k, .endFrequency = 720 * k, .seconds = 0.06f,
             .envelope = {0.005f, 0.04f, 0.5f, 0.06f}, .volume = 0.7f},
            0);
  b.AddTone({.wave = Wave::Triangle, .frequency = 960 * k, .endFrequency = 1440 * k, .seconds = 0.04f,
             .envelope = Envelope::Pluck(0.06f), .volume = 0.2f},
            0);
  return b.ToClip(0.4f);
}

PcmClip Combo(int count) {
  // Up the major scale, one degree per combo step, two octaves at most.
  static constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  // Count 1 gives degree 0 (note 72), 5 gives degree 4 (note 79), 8 gives degree 7, which is the
  // next octave's first note (84), and 15 gives 96. Counts below 1 sound like 1 and those above 15
  // like 15, which also keeps the index into kScale non-negative.
  int degree = std::clamp(count, 1, 15) - 1;
  float note = 72.0f + 12.0f * static_cast<float>(degree / 7) + static_cast<float>(kScale[degree % 7]);
  float f = NoteFrequency(note);
  SoundBuffer b(0.32f);
  b.AddTone({.wave = Wave::Sine, .frequency = f, .seconds = 0.02f, .envelope = Envelope::Pluck(0.28f), .volume = 0.6f}, 0);
  // The octave above and the brief square brighten the attack; their plucks are shorter than the
  // main note's, leaving a plain sine at the end.
  b.AddTone({.wave = Wave::Sine, .frequency = f * 2, .seconds = 0.02f, .envelope = Envelope::Pluck(0.15f), .volume = 0.25f}, 0);
  b.AddTone({.wave = Wave::Square, .frequency = f, .seconds = 0.03f, .envelope = Envelope::Pluck(0.06f), .volume = 0.12f,
             .duty = 0.25f, .lowPassHz = 5000},
            0);
  return b.ToClip(0.55f);
}

// Two low buzzes, the second lower. The first ends at 0.1 + 0.02 = 0.12 s, exactly where the
// second starts.
PcmClip Error(int v) {
  SoundBuffer b(0.3f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Square, .frequency = 190 * k, .seconds = 0.1f, .envelope = {0.003f, 0.02f, 0.8f, 0.02f},
             .volume = 0.5f, .lowPassHz = 1500},
            0);
  b.AddTone({.wave = Wave::Square, .frequency = 140 * k, .seconds = 0.13f, .envelope = {0.003f, 0.02f, 0.8f, 0.04f},
             .volume = 0.5f, .lowPassHz = 1500},
            0.12f);
  return b.ToClip(0.5f);
}

// The long 0.18 s attack makes the noise swell, while its rate climbs to brighten it. Only the
// starting rate is detuned, so every variant arrives at the same 12000 Hz.
PcmClip Whoosh(int v) {
  SoundBuffer b(0.45f);
  b.AddTone({.wave = Wave::Noise, .frequency = 1500 * Detune(v), .endFrequency = 12000, .seconds = 0.3f,
             .envelope = {0.18f, 0.1f, 0.5f, 0.12f}, .volume = 0.7f, .lowPassHz = 4000, .seed = SeedOf(v)},
            0);
  return b.ToClip(0.5f);
}

// Six short notes start 70 ms apart, and the variant chooses the melody rather than a detuning: it
// seeds a small generator that picks each pitch.
PcmClip Sparkle(int v) {
  SoundBuffer b(0.7f);
  uint32_t s = SeedOf(v);
  for (int i = 0; i < 6; ++i) {
    s = s * 1664525u + 1013904223u;
    // The upper half of the state is used because the low bits of such a generator repeat after
    // very few steps. The remainder keeps the notes within one octave, 84 to 95.
    float note = 84.0f + static_cast<float>((s >> 16) % 12);
    b.AddTone({.wave = Wave::Sine, .frequency = NoteFrequency(note), .seconds = 0.01f,
               .envelope = Envelope::Pluck(0.2f), .volume = 0.4f},
              0.07f * static_cast<float>(i));
  }
  return b.ToClip(0.5f);
}

PcmClip ScoreTick(int v) {
  // One tick with silence after it, so the clip can repeat while a number counts up.
  SoundBuffer b(0.07f);
  b.AddTone({.wave = Wave::Square, .frequency = 1760 * Detune(v), .seconds = 0.01f,
             .envelope = Envelope::Pluck(0.03f), .volume = 0.4f, .duty = 0.25f, .lowPassHz = 6000},
            0);
  PcmClip clip = b.ToClip(0.35f);
  // ToClip copies the buffer's own wrap flag into loops, so this has to be set after it.
  clip.loops = true;
  return clip;
}

// Two noise clicks 45 ms apart, the second duller. White noise has no pitch to shift, so the
// variant moves the filter cut-offs instead, and the offset of 11 gives the second click different
// noise from the first.
PcmClip Shutter(int v) {
  SoundBuffer b(0.12f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.01f, .envelope = Envelope::Pluck(0.02f),
             .volume = 0.7f, .lowPassHz = 7000 * k, .seed = SeedOf(v)},
            0);
  b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.02f, .envelope = Envelope::Pluck(0.05f),
             .volume = 0.5f, .lowPassHz = 3000 * k, .seed = SeedOf(v + 11)},
            0.045f);
  return b.ToClip(0.5f);
}

PcmClip BallHit(int v) {
  SoundBuffer b(0.06f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Sine, .frequency = 900 * k, .endFrequency = 650 * k, .seconds = 0.02f,
             .envelope = Envelope::Pluck(0.04f), .volume = 0.7f},
            0);
  b.AddTone({.wave = Wave::Triangle, .frequency = 1800 * k, .seconds = 0.01f, .envelope = Envelope::Pluck(0.015f),
             .volume = 0.2f},
            0);
  return b.ToClip(0.35f);
}

// The square wave climbs two octaves (330 to 1320 Hz) in 0.3 s with a fast wobble. The sine enters
// at that moment on the pitch the slide has reached, so changing the slide's length or end means
// changing the sine as well.
PcmClip PowerUp(int v) {
  SoundBuffer b(0.6f);
  float k = Detune(v);
  b.AddTone({.wave = Wave::Square, .frequency = 330 * k, .endFrequency = 1320 * k, .seconds = 0.3f,
             .envelope = {0.01f, 0.1f, 0.7f, 0.15f}, .volume = 0.3f, .duty = 0.25f, .lowPassHz = 4000,
             .vibratoHz = 12, .vibratoSemitones = 0.4f},
            0);
  b.AddTone({.wave = Wave::Sine, .frequency = 1320 * k, .seconds = 0.02f, .envelope = Envelope::Pluck(0.25f),
             .volume = 0.35f},
            0.3f);
  return b.ToClip(0.55f);
}

}  // namespace

// The switch has no default, so compilers can warn when a new Sfx value lacks a case. A number
// cast from outside the enum falls through to the log line and yields an empty clip.
PcmClip MakeSfx(Sfx kind, int variant) {
  switch (kind) {
    case Sfx::ButtonClick: return ButtonClick(variant);
    case Sfx::Coin: return Coin(variant);
    case Sfx::Step: return Step(variant);
    case Sfx::Push: return Push(variant);
    case Sfx::WinFanfare: return WinFanfare(variant);
    case Sfx::Lose: return Lose(variant);
    case Sfx::Drop: return Drop(variant);
    case Sfx::Rotate: return Rotate(variant);
    case Sfx::MoveTick: return MoveTick(variant);
    case Sfx::RowClear: return RowClear(variant);
    case Sfx::MergePop: return MergePop(variant);
    case Sfx::Bomb: return Bomb(variant);
    case Sfx::Spawn: return Spawn(variant);
    case Sfx::Combo: return Combo(variant);
    case Sfx::Error: return Error(variant);
    case Sfx::Whoosh: return Whoosh(variant);
    case Sfx::Sparkle: return Sparkle(variant);
    case Sfx::ScoreTick: return ScoreTick(variant);
    case Sfx::Shutter: return Shutter(variant);
    case Sfx::BallHit: return BallHit(variant);
    case Sfx::PowerUp: return PowerUp(variant);
  }
  LogError("synth: unknown effect " + std::to_string(static_cast<int>(kind)));
  return {};
}

// The range check covers values cast from arbitrary integers, which would otherwise read outside
// kNames.
std::string_view SfxName(Sfx kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < kSfxCount ? kNames[static_cast<size_t>(i)] : std::string_view("unknown");
}

// Exact, case-sensitive match; the position found is the enum value, which again relies on the
// order of kNames.
std::optional<Sfx> SfxFromName(std::string_view name) {
  for (int i = 0; i < kSfxCount; ++i) {
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Sfx>(i);
  }
  return std::nullopt;
}

}  // namespace mg
