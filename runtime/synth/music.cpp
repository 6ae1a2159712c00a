/*
 * Synthesizes short background loops from note patterns written as text. LoopBuffer sizes a buffer
 * and hands back the step length; PlayLine and PlayDrums then add their tones to it voice by
 * voice, and ToClip makes the result. The loops are 16 beats of two steps, so a full line has 32
 * steps in four bars of eight. Voices are aligned by step index alone, so a missing or extra token
 * shifts the rest of its own line against the others.
 */
#include "runtime/synth/music.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log.h"
#include "runtime/synth/sound_buffer.h"

namespace mg {

namespace {

// Both markers are negative, so one test for below 0 skips them; a parsed note is never below 11
// (Cb0).
constexpr int kRest = -1;
constexpr int kHold = -2;

// "C5" -> 72, "F#4" -> 66, "Bb3" -> 58; "." is a rest and "-" holds the previous note.
int ParseStep(std::string_view token) {
  if (token == ".") return kRest;
  if (token == "-") return kHold;
  static constexpr int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Anything malformed becomes a rest, so it still takes up its step and later notes stay in time.
  if (token.size() < 2) return kRest;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') return kRest;
  int pitch = kPitch[letter - 'A'];
  size_t pos = 1;
  if (token[pos] == '#') {
    ++pitch;
    ++pos;
  } else if (token[pos] == 'b') {
    --pitch;
    ++pos;
  }
  if (pos >= token.size() || !std::isdigit(static_cast<unsigned char>(token[pos]))) return kRest;
  int octave = token[pos] - '0';
  // For "Bb3", 11 - 1 = 10 plus 12 * (3 + 1) = 48 gives 58. The octave is a single digit, and
  // whatever follows it is ignored.
  return 12 * (octave + 1) + pitch;
}

std::vector<int> ParseLine(const std::string& text) {
  std::vector<int> steps;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    steps.push_back(ParseStep(token));
  }
  return steps;
}

// Plays one line of steps, each `stepSeconds` long, with `base` as the instrument; a note
// sounds for `gate` of its length.
void PlayLine(SoundBuffer& b, const std::string& text, float stepSeconds, Tone base, float gate = 0.9f) {
  std::vector<int> steps = ParseLine(text);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] < 0) continue;
    // At a step of 0.25, "E5 - G5" gives E5 two steps, so it lasts 0.25 * 2 * 0.9 = 0.45 seconds,
    // and G5 starts at 0.5. A hold after a rest or at the start of a line has no note to extend
    // and stays silent.
    size_t length = 1;
    while (i + length < steps.size() && steps[i + length] == kHold) ++length;
    Tone t = base;
    t.frequency = NoteFrequency(static_cast<float>(steps[i]));
    t.seconds = stepSeconds * static_cast<float>(length) * gate;
    b.AddTone(t, stepSeconds * static_cast<float>(i));
  }
}

struct Drums {
  float kick = 0.9f, snare = 0.45f, hat = 0.12f;
};

// Pattern characters per step: 'k' kick, 's' snare, 'h' hat, 'x' kick and hat, '.' nothing.
void PlayDrums(SoundBuffer& b, std::string_view pattern, float stepSeconds, const Drums& level) {
  uint32_t seed = 77;
  // Every character takes a step, even an unknown one, so bars are written as adjacent literals,
  // not parted by spaces or '|' as in the note lines.
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    float at = stepSeconds * static_cast<float>(i);
    // Moves on at each step, hit or not, so a hit's noise seed depends only on its position, and
    // the fixed start value makes the drums the same on every run.
    seed = seed * 1664525u + 1013904223u;
    if (c == 'k' || c == 'x') {
      b.AddTone({.wave = Wave::Sine, .frequency = 150, .endFrequency = 45, .seconds = 0.1f,
                 .envelope = Envelope::Pluck(0.16f), .volume = level.kick},
                at);
    }
    if (c == 's') {
      b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.05f, .envelope = Envelope::Pluck(0.12f),
                 .volume = level.snare, .lowPassHz = 5000, .seed = seed},
                at);
      b.AddTone({.wave = Wave::Triangle, .frequency = 210, .endFrequency = 160, .seconds = 0.04f,
                 .envelope = Envelope::Pluck(0.07f), .volume = level.snare * 0.6f},
                at);
    }
    if (c == 'h' || c == 'x') {
      b.AddTone({.wave = Wave::Noise, .frequency = 44100, .seconds = 0.01f, .envelope = Envelope::Pluck(0.03f),
                 .volume = level.hat, .lowPassHz = 9000, .seed = seed},
                at);
    }
  }
}

// A loop of `beats` beats at `bpm`, in eighth-note steps.
SoundBuffer LoopBuffer(float bpm, int beats, float& stepSeconds) {
  // An eighth note is half a beat: 60 / 120 / 2 = 0.25 seconds at 120 bpm, so 16 beats last 0.25 *
  // 2 * 16 = 8 seconds.
  stepSeconds = 60.0f / bpm / 2.0f;
  SoundBuffer b(stepSeconds * 2.0f * static_cast<float>(beats));
  b.SetWrap(true);
  return b;
}

PcmClip Lobby() {
  float step = 0;
  SoundBuffer b = LoopBuffer(120, 16, step);
  PlayLine(b,
           "E5 - G5 E5 C5 - D5 E5 | D5 - B4 - G4 - B4 D5 | C5 - E5 - A5 - G5 E5 | F5 - E5 - D5 - - -",
           step, {.wave = Wave::Square, .envelope = {0.005f, 0.08f, 0.6f, 0.06f}, .volume = 0.22f, .duty = 0.5f,
                  .lowPassHz = 3200});
  PlayLine(b,
           "C3 - G3 - C3 - G3 - | G2 - D3 - G2 - D3 - | A2 - E3 - A2 - E3 - | F2 - C3 - F2 - C3 -",
           step, {.wave = Wave::Triangle, .envelope = {0.005f, 0.1f, 0.7f, 0.04f}, .volume = 0.4f}, 0.8f);
  // The gate of 0.5 cuts each broken-chord note to 0.125 seconds, leaving gaps between them.
  PlayLine(b,
           "C4 E4 G4 E4 C4 E4 G4 E4 | B3 D4 G4 D4 B3 D4 G4 D4 | A3 C4 E4 C4 A3 C4 E4 C4 | A3 C4 F4 C4 A3 C4 F4 C4",
           step, {.wave = Wave::Triangle, .envelope = Envelope::Pluck(0.18f), .volume = 0.12f}, 0.5f);
  PlayDrums(b, "xhshxhsh" "xhshxhsh" "xhshxhsh" "xhshxhsh", step, {0.7f, 0.3f, 0.08f});
  return b.ToClip(0.6f);
}

PcmClip BoxPushing() {
  float step = 0;
  SoundBuffer b = LoopBuffer(84, 16, step);
  PlayLine(b,
           "A4 - - C5 - - E5 - | D5 - - B4 - - G4 - | F4 - A4 - C5 - - - | B4 - - D5 - - G4 -",
           step, {.wave = Wave::Sine, .envelope = {0.004f, 0.5f, 0.0f, 0.05f}, .volume = 0.35f}, 1.0f);
  // The same melody an octave up, much quieter and quicker to fade, so it only colours the line
  // above.
  PlayLine(b,
           "A5 - - C6 - - E6 - | D6 - - B5 - - G5 - | F5 - A5 - C6 - - - | B5 - - D6 - - G5 -",
           step, {.wave = Wave::Sine, .envelope = {0.003f, 0.25f, 0.0f, 0.05f}, .volume = 0.06f}, 1.0f);
  // The pad holds only the third and seventh of each chord; the bass has the roots.
  for (const char* voice : {"A3 - - - - - - - | G3 - - - - - - - | F3 - - - - - - - | B3 - - - - - - -",
                            "E4 - - - - - - - | D4 - - - - - - - | C4 - - - - - - - | D4 - - - - - - -"}) {
    // A line sounds one note per step, so each voice of the pad needs its own call.
    PlayLine(b, voice, step, {.wave = Wave::Sine, .envelope = {0.35f, 0.3f, 0.6f, 0.5f}, .volume = 0.09f}, 0.85f);
  }
  PlayLine(b,
           "F2 - - - C3 - - - | E2 - - - B2 - - - | D2 - - - A2 - - - | G2 - - - D3 - - -",
           step, {.wave = Wave::Sine, .envelope = {0.01f, 0.3f, 0.5f, 0.2f}, .volume = 0.35f}, 0.9f);
  // Only hats, on the second half of each beat; the kick and snare levels are 0 as the pattern has
  // neither.
  PlayDrums(b, ".h.h.h.h" ".h.h.h.h" ".h.h.h.h" ".h.h.h.h", step, {0, 0, 0.05f});
  return b.ToClip(0.55f);
}

PcmClip FallingBlocks() {
  float step = 0;
  SoundBuffer b = LoopBuffer(150, 16, step);
  PlayLine(b,
           "E5 - A5 - C6 B5 A5 G5 | A5 - F5 - C5 - F5 G5 | E5 - G5 - C6 - B5 G5 | D5 - G5 - B5 - A5 G5",
           step, {.wave = Wave::Square, .envelope = {0.003f, 0.06f, 0.55f, 0.04f}, .volume = 0.2f, .duty = 0.25f,
                  .lowPassHz = 4000});
  // The bass jumps an octave at every step, and its low pass at 900 keeps it duller than the lead
  // at 4000.
  PlayLine(b,
           "A2 A3 A2 A3 A2 A3 A2 A3 | F2 F3 F2 F3 F2 F3 F2 F3 | C3 C4 C3 C4 C3 C4 C3 C4 | G2 G3 G2 G3 G2 G3 G2 G3",
           step, {.wave = Wave::Square, .envelope = {0.003f, 0.08f, 0.4f, 0.03f}, .volume = 0.2f, .duty = 0.5f,
                  .lowPassHz = 900},
           0.7f);
  // The last bar ends on two snares, a small fill before the loop starts over.
  PlayDrums(b, "khshkhsh" "khshkhsh" "khshkhsh" "khshkhss", step, {0.8f, 0.4f, 0.1f});
  return b.ToClip(0.6f);
}

PcmClip Generic() {
  float step = 0;
  SoundBuffer b = LoopBuffer(110, 16, step);
  PlayLine(b,
           "B4 - D5 - G5 - D5 B4 | E5 - G5 - B5 - G5 E5 | C5 - E5 - G5 - E5 C5 | D5 - F#5 - A5 - F#5 D5",
           step, {.wave = Wave::Sine, .envelope = {0.003f, 0.3f, 0.1f, 0.05f}, .volume = 0.3f}, 1.0f);
  // Doubles the melody note for note with a quieter triangle pluck that dies away sooner than the
  // sine.
  PlayLine(b,
           "B4 - D5 - G5 - D5 B4 | E5 - G5 - B5 - G5 E5 | C5 - E5 - G5 - E5 C5 | D5 - F#5 - A5 - F#5 D5",
           step, {.wave = Wave::Triangle, .envelope = Envelope::Pluck(0.12f), .volume = 0.12f}, 1.0f);
  PlayLine(b,
           "G2 - - - D3 - - - | E2 - - - B2 - - - | C3 - - - G2 - - - | D3 - - - A2 - - -",
           step, {.wave = Wave::Triangle, .envelope = {0.005f, 0.15f, 0.6f, 0.05f}, .volume = 0.4f}, 0.85f);
  PlayDrums(b, "k.s.k.s." "k.s.k.s." "k.s.k.s." "k.s.khsh", step, {0.6f, 0.25f, 0.07f});
  return b.ToClip(0.6f);
}

}  // namespace

// Builds the loop anew on each call. Negative indices are logged before falling back to the
// generic loop; those above 2 reach it through the default case without a message.
PcmClip MakeMusicLoop(int index) {
  if (index < 0) {
    LogError("synth: no music loop " + std::to_string(index) + ", using the generic loop");
    index = 3;
  }
  switch (index) {
    case 0: return Lobby();
    case 1: return BoxPushing();
    case 2: return FallingBlocks();
    default: return Generic();
  }
}

}  // namespace mg
