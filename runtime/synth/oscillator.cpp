#include "runtime/synth/oscillator.h"

#include <array>

namespace mg {

namespace {

// A table is several times cheaper than std::sin per sample and gives the same values on
// every run.
const std::array<float, Oscillator::kTableSize + 1>& SineTable() {
  static const std::array<float, Oscillator::kTableSize + 1> table = [] {
    std::array<float, Oscillator::kTableSize + 1> t{};
    for (int i = 0; i <= Oscillator::kTableSize; ++i) {
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / Oscillator::kTableSize));
    }
    return t;
  }();
  return table;
}

}  // namespace

Oscillator::Oscillator(Wave wave, uint32_t seed, float duty)
    : wave_(wave),
      dutyPhase_(static_cast<uint32_t>(std::clamp(duty, 0.05f, 0.95f) * 4294967296.0f)),
      noiseState_(seed == 0 ? 0x9e3779b9u : seed),
      sine_(SineTable().data()) {
  if (wave_ == Wave::Noise) noiseValue_ = NextRandom();
}

}  // namespace mg
