#pragma once
// Small fixtures drawn as text: # wall, . target, $ box, * box on target, @ player, + player on
// target. The first line is the top row, so it gets the highest row number; rows are centred
// on row 7, as the board's framing expects, and columns start at 0.
#include <string>
#include <vector>

#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels::testing {

inline LevelData AsciiLevel(const std::vector<std::string>& rows) {
  LevelData level;
  const int height = static_cast<int>(rows.size());
  const int top = 7 - height / 2 + height - 1;
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
      Cell cell{x, top - r};
      switch (rows[r][x]) {
        case '#': level.blocks.push_back(cell); break;
        case '.': level.targets.push_back(cell); break;
        case '$': level.boxes.push_back(cell); break;
        case '*': level.boxes.push_back(cell); level.targets.push_back(cell); break;
        case '@': level.roles.push_back(cell); break;
        case '+': level.roles.push_back(cell); level.targets.push_back(cell); break;
        default: break;
      }
    }
  }
  return level;
}

}  // namespace mg::boxlevels::testing
