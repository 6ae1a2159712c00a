#pragma once
// Seedable random source of the generator (splitmix64). The standard distributions differ
// between library versions, so draws are made here to keep a seed's levels the same everywhere.
#include <cstdint>
#include <utility>
#include <vector>

namespace mg::boxlevels {

class GenRandom {
 public:
  explicit GenRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // [lo, hi], both included.
  int Between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with probability percent / 100.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Between(0, i)]);
  }

 private:
  uint64_t state_;
};

// Mixes several numbers into one seed, so candidate k of level n has a stream of its own.
inline uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0) {
  GenRandom r(a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xD1B54A32D192ED03ULL ^ c * 0x8CB92BA72F3D8DD7ULL);
  r.Next();
  return r.Next();
}

}  // namespace mg::boxlevels
