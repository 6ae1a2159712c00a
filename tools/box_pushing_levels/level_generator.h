#pragma once
// Builds the level set: per difficulty band, a pool of candidate rooms, each given its hardest
// start position by pulling back from the solved position; the pool is ranked and spread over
// the band's levels so that difficulty rises through the set.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "box_pushing/solver/level_data.h"
#include "room_carver.h"
#include "box_pushing/solver/solver.h"

namespace mg::boxlevels {

struct BandSpec {
  int firstLevel = 1;
  int lastLevel = 1;
  int boxes = 1;
  RoomParams room;
  int minPushes = 1;
  int reverseStates = 20000;  // pull search limit per candidate
  int maxSolveStates = 50000;  // candidates whose forward solve needs more are dropped
  int poolFactor = 40;         // candidates drawn per level of the band
  float lowQuantile = 0.2f;    // the band's first level takes this rank of the sorted pool
  float highQuantile = 1.0f;   // and its last level this one
};

struct GeneratedLevel {
  int number = 0;
  LevelData level;
  Solution solution;
  float score = 0;
  uint64_t seed = 0;
  const char* rejected = nullptr;  // why a candidate was dropped
};

// The bands of the shipped set, levels 1 to 97.
std::vector<BandSpec> DefaultBands();

class LevelGenerator {
 public:
  explicit LevelGenerator(uint64_t seed, int threads = 1) : seed_(seed), threads_(threads < 1 ? 1 : threads) {}

  // The same seed gives the same levels, whatever the thread count.
  std::vector<GeneratedLevel> Generate(const std::vector<BandSpec>& bands,
                                       const std::function<void(const std::string&)>& progress = {}) const;

  // One candidate of a band from its own seed; false when the draw gave nothing usable.
  static bool MakeCandidate(const BandSpec& band, uint64_t seed, GeneratedLevel& out);

  static float Score(const Solution& solution);

 private:
  uint64_t seed_;
  int threads_;
};

// The level drawn with # walls, . targets, $ boxes, * boxes on targets, @ the player
// (+ on a target), top row first.
std::string DrawLevel(const LevelData& level);

}  // namespace mg::boxlevels
