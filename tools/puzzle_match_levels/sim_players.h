#pragma once
// Two simulated players of a puzzle-match level, playing by the game's own board rules as the
// game scene plays a level: swap, resolve the cascades, count them, reshuffle a stuck board,
// stop on a win or when the moves run out. The level tool measures the difficulty curve with
// them and the level test holds the shipped files to it.
#include <cstdint>

#include "puzzle_match/level_data.h"

namespace mg::puzzlematch::sim {

enum class Player {
  Random,  // any swap that is played, drawn at random
  Greedy,  // the swap whose first clear does the most: combinations, new specials, goal pieces
};

struct GameResult {
  bool won = false;
  int movesLeft = 0;  // on a win, before they turn into points
  int score = 0;      // the final score, the moves bonus of a win included
  int stars = 0;
};

GameResult PlayLevel(const LevelData& level, Player player, uint64_t seed);

}  // namespace mg::puzzlematch::sim
