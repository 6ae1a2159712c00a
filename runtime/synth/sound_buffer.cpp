/*
 * Adds tones into a mono float buffer and turns the sum into a 16-bit clip. AddTone checks a tone
 * and picks the RenderTone instance for its wave, so the sample loop has no switch; EnvelopePieces
 * supplies the loudness as straight pieces. With wrap_ set, whatever runs past the end continues
 * at the start, letting a loop carry its own tails. Sums may exceed 1 while mixing, since only
 * ToClip scales them. LowPass, Gain and FadeOut act on what is in the buffer at that moment, so
 * call order matters.
 */
#include "runtime/synth/sound_buffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mg {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Weight a in y += a * (x - y). A cut-off of 1000 Hz at 44100 Hz gives about 0.133; higher
// cut-offs approach 1, where the input passes unchanged.
float OnePoleCoefficient(float cutoffHz, int sampleRate) {
  return 1.0f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(sampleRate));
}

// A note's loudness as at most four straight pieces (attack, decay, sustain, release), so the
// per-sample loop only adds. Pieces before the release are the held part, where pitch slides.
struct EnvelopePiece {
  int count = 0;
  float level = 0;
  float step = 0;
  bool held = true;
};

// Negative times count as zero, so no piece gets a negative length.
int Samples(float seconds, float sampleRate) { return std::max(0, static_cast<int>(std::lround(seconds * sampleRate))); }

// Writes the pieces to out and returns how many. A short note can end in mid-attack: with attack
// 100 and held 40 samples the level reaches only 0.4, and the release starts from there, avoiding
// a jump.
int EnvelopePieces(const Envelope& e, int held, float sampleRate, std::array<EnvelopePiece, 4>& out) {
  int count = 0, pos = 0;
  float level = 0;
  const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  const int attack = Samples(e.attack, sampleRate), decay = Samples(e.decay, sampleRate);
  const int release = Samples(e.release, sampleRate);
  if (attack > 0) {
    int n = std::min(attack, held);
    float step = 1.0f / static_cast<float>(attack);
    out[count++] = {n, 0.0f, step, true};
    level = step * static_cast<float>(n);
    pos += n;
  } else {
    level = 1;
  }
  if (pos < held && decay > 0) {
    int n = std::min(decay, held - pos);
    float step = (sustain - 1.0f) / static_cast<float>(decay);
    out[count++] = {n, 1.0f, step, true};
    level = 1.0f + step * static_cast<float>(n);
    pos += n;
  } else if (pos < held) {
    level = sustain;
  }
  if (pos < held) {
    // No release piece follows either, as there is nothing left to fade.
    if (sustain <= 0) return count;  // silent from here on
    out[count++] = {held - pos, sustain, 0.0f, true};
    level = sustain;
  }
  if (release > 0 && level > 0) out[count++] = {release, level, -level / static_cast<float>(release), false};
  return count;
}

}  // namespace

SoundBuffer::SoundBuffer(float seconds, int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : PcmClip::kSampleRate) {
  // Written as a negation so that NaN also becomes an empty buffer.
  if (!(seconds > 0)) seconds = 0;
  seconds = std::min(seconds, 600.0f);
  samples_.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate_))), 0.0f);
}

// Outside the buffer a value is dropped, or folded back when wrapping: with 100 samples, index 205
// lands on 5 and -3 on 97.
void SoundBuffer::Accumulate(int index, float value) {
  int n = Size();
  if (n == 0) return;
  if (index >= 0 && index < n) {
    samples_[static_cast<size_t>(index)] += value;
  } else if (wrap_) {
    samples_[static_cast<size_t>(((index % n) + n) % n)] += value;
  }
}

// Needs a non-empty buffer, which AddTone ensures, because wrapping the start divides by n.
template <Wave W>
void SoundBuffer::RenderTone(const Tone& tone, int start) {
  const int n = Size();
  const float sr = static_cast<float>(sampleRate_);
  const int heldSamples = std::max(1, Samples(tone.seconds, sr));
  std::array<EnvelopePiece, 4> pieces{};
  const int pieceCount = EnvelopePieces(tone.envelope, heldSamples, sr, pieces);
  // The slide is exponential (even steps in pitch), done as one multiplication per sample.
  const bool slides = tone.endFrequency > 0 && tone.endFrequency != tone.frequency;
  // The per-sample factor is the heldSamples-th root of the whole change. From 1300 to 700 Hz over
  // 1764 samples it is about 0.99965.
  const float ratio = slides ? std::pow(tone.endFrequency / tone.frequency, 1.0f / static_cast<float>(heldSamples)) : 1.0f;
  const float lowPass = tone.lowPassHz > 0 ? OnePoleCoefficient(tone.lowPassHz, sampleRate_) : 1.0f;
  const bool filtering = lowPass < 1.0f;
  const bool vibrato = tone.vibratoHz > 0 && tone.vibratoSemitones != 0;
  const float vibratoPhaseStep = kTwoPi * tone.vibratoHz / sr;
  Oscillator osc(W, tone.seed, tone.duty);
  float step = tone.frequency / sr, filtered = 0;
  // Without wrapping a negative start is kept: the tone runs unheard until index 0, so it enters
  // at the right point of its envelope.
  int index = wrap_ ? ((start % n) + n) % n : start;
  int sample = 0;
  for (int p = 0; p < pieceCount; ++p) {
    const EnvelopePiece& piece = pieces[static_cast<size_t>(p)];
    float level = piece.level * tone.volume;
    const float levelStep = piece.step * tone.volume;
    // The slide is complete when the held part ends; the release keeps that pitch.
    const float pieceRatio = piece.held ? ratio : 1.0f;
    for (int k = 0; k < piece.count; ++k, ++sample) {
      float s = step;
      // Applied to a copy, so the wobble never builds up in step and the slide stays exact.
      if (vibrato) s *= std::exp2(tone.vibratoSemitones / 12.0f * std::sin(vibratoPhaseStep * static_cast<float>(sample)));
      float x = osc.template NextAs<W>(s) * level;
      level += levelStep;
      step *= pieceRatio;
      // The filter is a serial dependency from sample to sample; skip it when it is open.
      filtered = filtering ? filtered + lowPass * (x - filtered) : x;
      if (index >= 0 && index < n) {
        samples_[static_cast<size_t>(index)] += filtered;
      } else if (index >= n && !wrap_) {
        // The index only grows, so nothing later could be heard.
        return;
      }
      if (++index == n && wrap_) index = 0;
    }
  }
}

void SoundBuffer::AddTone(const Tone& tone, float at) {
  if (tone.seconds <= 0 || tone.frequency <= 0 || tone.volume == 0 || samples_.empty()) return;
  const int start = static_cast<int>(std::lround(at * static_cast<float>(sampleRate_)));
  switch (tone.wave) {
    case Wave::Sine: return RenderTone<Wave::Sine>(tone, start);
    case Wave::Square: return RenderTone<Wave::Square>(tone, start);
    case Wave::Triangle: return RenderTone<Wave::Triangle>(tone, start);
    case Wave::Saw: return RenderTone<Wave::Saw>(tone, start);
    case Wave::Noise: return RenderTone<Wave::Noise>(tone, start);
  }
}

// Copies sample for sample without resampling, so a buffer with another rate would change in pitch
// and length.
void SoundBuffer::Mix(const SoundBuffer& other, float at, float gain) {
  int start = static_cast<int>(std::lround(at * static_cast<float>(sampleRate_)));
  for (int i = 0; i < other.Size(); ++i) Accumulate(start + i, other.samples_[static_cast<size_t>(i)] * gain);
}

void SoundBuffer::LowPass(float cutoffHz) {
  if (cutoffHz <= 0 || samples_.empty()) return;
  float a = OnePoleCoefficient(cutoffHz, sampleRate_);
  float y = 0;
  if (wrap_) {
    // Settle the filter on the loop's tail so the first samples continue from the last ones.
    size_t warm = std::min<size_t>(samples_.size(), 8192);
    for (size_t i = samples_.size() - warm; i < samples_.size(); ++i) y += a * (samples_[i] - y);
  }
  for (float& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void SoundBuffer::Gain(float gain) {
  for (float& s : samples_) s *= gain;
}

void SoundBuffer::FadeOut(float seconds) {
  int n = std::min(Size(), static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate_))));
  if (n <= 0) return;
  // Reaches exactly zero on the last sample: n = 4 gives factors 0.75, 0.5, 0.25 and 0.
  for (int i = 0; i < n; ++i) samples_[static_cast<size_t>(Size() - n + i)] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
}

float SoundBuffer::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

PcmClip SoundBuffer::ToClip(float peak) const {
  PcmClip clip;
  clip.sampleRate = sampleRate_;
  clip.loops = wrap_;
  clip.samples.resize(samples_.size());
  float current = Peak();
  // Near-silence stays silent instead of being divided by almost nothing. A mix peaking at 2.0
  // with a target of 0.5 is scaled by 0.25.
  float scale = current > 1e-9f ? std::clamp(peak, 0.0f, 1.0f) / current : 0.0f;
  for (size_t i = 0; i < samples_.size(); ++i) {
    float v = std::clamp(samples_[i] * scale, -1.0f, 1.0f);
    // Plain rounding: std::lround is a library call and this runs for every sample.
    clip.samples[i] = static_cast<int16_t>(v * 32767.0f + (v >= 0 ? 0.5f : -0.5f));
  }
  return clip;
}

}  // namespace mg
