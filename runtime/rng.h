#pragma once
// The one seedable random source (xoshiro256**, seeded through splitmix64), so a headless
// replay with the same seed makes the same draws on every machine. Integer draws exclude the
// upper bound; real draws include both bounds.
#include <cstdint>
#include <utility>
#include <vector>

namespace mg {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();

  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive]; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // [0, 1]
  float Value();

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
  }

 private:
  uint64_t s_[4]{};
};

}  // namespace mg
