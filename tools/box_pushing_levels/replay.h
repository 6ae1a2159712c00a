#pragma once
// Plays a move string on a level with the game's rules: a step into a wall is refused, a step
// into a box pushes it when the cell behind is free floor, two boxes in a row do not move.
#include <string>
#include <string_view>

#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels {

struct ReplayResult {
  bool valid = false;   // every move was one of U D L R and none was refused
  bool solved = false;  // every box ended on a target
  int moves = 0;
  int pushes = 0;
  std::string error;
};

ReplayResult Replay(const LevelData& level, std::string_view moves);

}  // namespace mg::boxlevels
