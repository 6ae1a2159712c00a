#pragma once
// The difficulty curve of the shipped stages, as the share of random deals that the greedy
// player of players.h clears (a sensible player who uses no tool).
#include <algorithm>
#include <cstdint>

namespace mg::stagegen {

inline constexpr int kShippedStages = 100;
inline constexpr int kMaxLayers = 10;  // layer parents of the scene
// The first ten stages teach: nearly every deal is cleared.
inline constexpr double kFirstStagesShare = 0.95;
// The last ten are won about one time in three to one in two.
inline constexpr double kLastStagesLow = 0.30;
inline constexpr double kLastStagesHigh = 0.50;
// Whatever the curve, a player who sees every tile can clear nearly every deal.
inline constexpr double kSolvableShare = 0.99;
// Seed of the deals the shipped curve is measured with.
inline constexpr uint64_t kCurveSeed = 0x5eed0000;

// The share the stage (1-based) aims at: the first ten at 97 % or more, then a steady fall to
// about 42 % with every fifth stage a step harder than its neighbours.
inline double GreedyTarget(int stage) {
  if (stage <= 10) return 1.0;
  double base = std::max(0.44, 0.93 - 0.49 * (stage - 11) / 80.0);
  if (stage % 5 != 0) return base;
  return std::max(stage > kShippedStages - 10 ? 0.34 : 0.0, base - 0.12);
}

}  // namespace mg::stagegen
