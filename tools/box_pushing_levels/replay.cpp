/*
 * Walks a move string over plain sets of wall and box cells and reports whether it is legal and
 * ends solved. It does not use the solver's Board or its searches, so it can confirm their
 * solutions independently. The first refused move ends the run with both flags false, an error
 * naming its index and the counts reached so far.
 */
#include "replay.h"

#include <algorithm>
#include <set>
#include <utility>

#include "box_pushing/solver/board.h"

namespace mg::boxlevels {

ReplayResult Replay(const LevelData& level, std::string_view moves) {
  ReplayResult result;
  if (level.roles.size() != 1) {
    result.error = "replay: expected one role";
    return result;
  }
  using Key = std::pair<int, int>;
  std::set<Key> walls, boxes;
  for (const Cell& c : level.blocks) walls.insert({c.x, c.y});
  for (const Cell& c : level.boxes) boxes.insert({c.x, c.y});
  Cell player = level.roles[0];
  for (size_t i = 0; i < moves.size(); ++i) {
    int d = DirFromChar(moves[i]);
    if (d < 0) {
      result.error = "replay: bad move character at " + std::to_string(i);
      return result;
    }
    Key next{player.x + kDirDx[d], player.y + kDirDy[d]};
    if (walls.count(next)) {
      result.error = "replay: move " + std::to_string(i) + " walks into a wall";
      return result;
    }
    // The cell beyond is tested before anything moves, so a refused push leaves boxes and player
    // unchanged.
    if (boxes.count(next)) {
      Key beyond{next.first + kDirDx[d], next.second + kDirDy[d]};
      if (walls.count(beyond) || boxes.count(beyond)) {
        result.error = "replay: move " + std::to_string(i) + " pushes a blocked box";
        return result;
      }
      boxes.erase(next);
      boxes.insert(beyond);
      ++result.pushes;
    }
    player = Cell{next.first, next.second};
    ++result.moves;
  }
  result.valid = true;
  // Judged on the final position only; passing through a solved position midway does not count.
  result.solved = std::all_of(boxes.begin(), boxes.end(), [&level](const Key& b) {
    return std::find(level.targets.begin(), level.targets.end(), Cell{b.first, b.second}) != level.targets.end();
  });
  return result;
}

}  // namespace mg::boxlevels
