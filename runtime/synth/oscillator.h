#pragma once
// One sound generator with its own phase. Square and saw are band-limited at their jumps
// (polyBLEP), which keeps high notes free of harsh aliasing at no real cost. Noise is a seeded
// generator, so the same seed gives the same sound on every run; its "frequency" is how often
// it picks a new value (below the sample rate it turns into a rumble). Next() is inline: it
// runs once per sample of every note.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mg {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

class Oscillator {
 public:
  static constexpr int kTableSize = 4096;  // a power of two: the phase's top bits index it

  explicit Oscillator(Wave wave = Wave::Sine, uint32_t seed = 1, float duty = 0.5f);

  // The next sample, -1..1, at `frequency` Hz; advances the phase by one sample.
  float Next(float frequency, float sampleRate) { return NextStep(frequency / sampleRate); }

  // The same with the frequency given as cycles per sample (frequency / sample rate), which
  // saves a division per sample in the note renderer.
  float NextStep(float step) {
    switch (wave_) {
      case Wave::Sine: return NextAs<Wave::Sine>(step);
      case Wave::Square: return NextAs<Wave::Square>(step);
      case Wave::Triangle: return NextAs<Wave::Triangle>(step);
      case Wave::Saw: return NextAs<Wave::Saw>(step);
      case Wave::Noise: return NextAs<Wave::Noise>(step);
    }
    return 0;
  }

  // NextStep for a wave known when compiling; W must be the oscillator's own wave.
  template <Wave W>
  float NextAs(float step) {
    if constexpr (W == Wave::Noise) return NextNoiseSample(step);
    // The phase is a 32-bit fraction of a cycle: it wraps by itself, with no compare per sample.
    float dt = std::min(step, 0.5f);
    uint32_t advance = static_cast<uint32_t>(dt * 4294967296.0f);
    float out = 0;
    if constexpr (W == Wave::Sine) {
      uint32_t i = phase_ >> kFractionBits;
      float frac = static_cast<float>(phase_ & kFractionMask) * (1.0f / static_cast<float>(kFractionMask + 1));
      out = sine_[i] + (sine_[i + 1] - sine_[i]) * frac;
    } else {
      float t = static_cast<float>(phase_) * (1.0f / 4294967296.0f);
      if constexpr (W == Wave::Square) {
        // Both edges from the integer phase, so the level and its smoothing always agree.
        float shifted = static_cast<float>(phase_ - dutyPhase_) * (1.0f / 4294967296.0f);
        out = (phase_ < dutyPhase_ ? 1.0f : -1.0f) + Blep(t, dt) - Blep(shifted, dt);
      } else if constexpr (W == Wave::Triangle) {
        out = 1.0f - 4.0f * std::fabs(t - 0.5f);
      } else if constexpr (W == Wave::Saw) {
        out = 2.0f * t - 1.0f - Blep(t, dt);
      }
    }
    phase_ += advance;
    return out;
  }

 private:
  static constexpr int kFractionBits = 20;  // 32 bits of phase minus the 12 of the table index
  static constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1;

  // Smooths the step of a square or saw over one sample on each side of the jump.
  static float Blep(float t, float dt) {
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
      t = (t - 1.0f) / dt;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }
  float NextRandom() {
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // White at or above the sample rate; held between picks below it.
  float NextNoiseSample(float step) {
    if (step >= 1.0f) return NextRandom();
    noisePhase_ += step;
    if (noisePhase_ >= 1.0f) {
      noisePhase_ -= std::floor(noisePhase_);
      noiseValue_ = NextRandom();
    }
    return noiseValue_;
  }

  Wave wave_;
  uint32_t phase_ = 0;  // a whole cycle is 2^32
  float noisePhase_ = 0;
  uint32_t dutyPhase_;
  uint32_t noiseState_;
  float noiseValue_ = 0;
  const float* sine_;
};

}  // namespace mg
