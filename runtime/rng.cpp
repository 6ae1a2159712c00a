#include "runtime/rng.h"

#include <cmath>

namespace mg {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Rng::Seed(uint64_t seed) {
  uint64_t state = seed;
  for (uint64_t& word : s_) word = SplitMix64(state);
}

uint64_t Rng::NextU64() {
  const uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 45);
  return result;
}

int Rng::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
  // Draws below 2^64 mod span would make the low residues more likely; rejecting them keeps
  // every value equally likely (at most one retry in 2^32 for int spans).
  const uint64_t threshold = (0 - span) % span;
  uint64_t r = NextU64();
  while (r < threshold) r = NextU64();
  return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(r % span));
}

float Rng::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly, and every step is a float.
  return static_cast<float>(static_cast<double>(NextU64() >> 40) / 16777215.0);
}

float Rng::Range(float minInclusive, float maxInclusive) {
  if (std::isnan(minInclusive) || std::isnan(maxInclusive)) return minInclusive;
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  const double t = Value();
  // Doubles so that the span of extreme bounds does not overflow; the clamp absorbs rounding.
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  const float result = static_cast<float>(value);
  if (result < minInclusive) return minInclusive;
  if (result > maxInclusive) return maxInclusive;
  return result;
}

}  // namespace mg
