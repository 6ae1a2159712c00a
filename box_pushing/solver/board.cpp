/*
 * Turns a level's cell lists into a graph of floor indices for searching. Build lays the cells on
 * a grid, floods it from the role's cell to number the reachable floor, then uses those numbers
 * for the neighbour, target and box tables. ComputePushDistances runs last because it reads both
 * neighbours and targets. The caller's board is reset first and filled only on success, so a
 * refused level leaves it empty.
 */
#include "box_pushing/solver/board.h"

#include <algorithm>
#include <climits>
#include <deque>

namespace mg::boxlevels {

int DirFromChar(char c) {
  for (int d = 0; d < kDirCount; ++d) {
    if (kDirChar[d] == c) return d;
  }
  return -1;
}

// Cells outside the grid are answered before indexing; walls and floor cut off from the role hold
// -1 in the table itself.
int Board::FloorAt(Cell cell) const {
  int gx = cell.x - originX_;
  int gy = cell.y - originY_;
  if (gx < 0 || gy < 0 || gx >= width_ || gy >= height_) return -1;
  return floorOfGrid_[gy * width_ + gx];
}

bool Board::Build(const LevelData& level, Board& board, std::string& error) {
  board = Board{};
  if (level.roles.size() != 1) {
    error = "levels: expected one role, found " + std::to_string(level.roles.size());
    return false;
  }
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const auto* list : {&level.blocks, &level.roles, &level.boxes, &level.targets}) {
    for (const Cell& c : *list) {
      minX = std::min(minX, c.x);
      minY = std::min(minY, c.y);
      maxX = std::max(maxX, c.x);
      maxY = std::max(maxY, c.y);
    }
  }
  // One spare ring around everything: the player reaching it has walked off the walls.
  Board b;
  // The origin lies one cell outside the smallest coordinates: x from 0 to 4 gives originX_ -1 and
  // width_ 7, so grid columns 0 and 6 are the spare ring.
  b.originX_ = minX - 1;
  b.originY_ = minY - 1;
  b.width_ = maxX - minX + 3;
  b.height_ = maxY - minY + 3;
  const int gridSize = b.width_ * b.height_;
  std::vector<char> wall(gridSize, 0);
  auto gridIndex = [&b](Cell c) { return (c.y - b.originY_) * b.width_ + (c.x - b.originX_); };
  for (const Cell& c : level.blocks) wall[gridIndex(c)] = 1;

  const int start = gridIndex(level.roles[0]);
  if (wall[start]) {
    error = "levels: the role stands on a wall";
    return false;
  }
  b.floorOfGrid_.assign(gridSize, -1);
  std::deque<int> open{start};
  b.floorOfGrid_[start] = 0;
  std::vector<int> gridOfFloor{start};
  while (!open.empty()) {
    int g = open.front();
    open.pop_front();
    int gx = g % b.width_, gy = g / b.width_;
    // Refusing ring cells here also keeps the four neighbour indices below inside the grid.
    if (gx == 0 || gy == 0 || gx == b.width_ - 1 || gy == b.height_ - 1) {
      error = "levels: the player can walk off the walls";
      return false;
    }
    for (int d = 0; d < kDirCount; ++d) {
      int n = (gy + kDirDy[d]) * b.width_ + gx + kDirDx[d];
      if (wall[n] || b.floorOfGrid_[n] >= 0) continue;
      // Numbers are handed out in flood order, so the role's cell is floor 0 and gridOfFloor maps
      // each number back to its grid index.
      b.floorOfGrid_[n] = static_cast<int>(gridOfFloor.size());
      gridOfFloor.push_back(n);
      open.push_back(n);
    }
  }
  const int floorCount = static_cast<int>(gridOfFloor.size());
  b.cells_.resize(floorCount);
  b.neighbors_.assign(floorCount * kDirCount, -1);
  b.target_.assign(floorCount, 0);
  for (int f = 0; f < floorCount; ++f) {
    int g = gridOfFloor[f];
    int gx = g % b.width_, gy = g / b.width_;
    b.cells_[f] = Cell{gx + b.originX_, gy + b.originY_};
    // The flood numbered every open neighbour, so -1 here can only mean a wall.
    for (int d = 0; d < kDirCount; ++d) b.neighbors_[f * kDirCount + d] = b.floorOfGrid_[(gy + kDirDy[d]) * b.width_ + gx + kDirDx[d]];
  }
  b.startPlayer_ = 0;
  for (const Cell& c : level.targets) {
    int f = b.FloorAt(c);
    if (f < 0) {
      error = "levels: a target lies outside the player's area";
      return false;
    }
    if (b.target_[f]) {
      error = "levels: two targets on one cell";
      return false;
    }
    b.target_[f] = 1;
    b.targets_.push_back(f);
  }
  for (const Cell& c : level.boxes) {
    int f = b.FloorAt(c);
    if (f < 0) {
      error = "levels: a box lies outside the player's area";
      return false;
    }
    if (f == b.startPlayer_ || std::find(b.startBoxes_.begin(), b.startBoxes_.end(), f) != b.startBoxes_.end()) {
      error = "levels: a box shares its cell with the role or another box";
      return false;
    }
    b.startBoxes_.push_back(f);
  }
  b.ComputePushDistances();
  board = std::move(b);
  return true;
}

void Board::ComputePushDistances() {
  // Pulling from every target: a box on n reaches c in one push when the player can stand on
  // the far side of n, i.e. n = c + d and n + d are floor.
  pushDistance_.assign(FloorCount(), -1);
  std::deque<int> open;
  for (int t : targets_) {
    pushDistance_[t] = 0;
    open.push_back(t);
  }
  while (!open.empty()) {
    int c = open.front();
    open.pop_front();
    for (int d = 0; d < kDirCount; ++d) {
      int n = Neighbor(c, d);
      if (n < 0 || pushDistance_[n] >= 0) continue;
      // The player pushes from n + d, so that cell must be floor. In a corridor A B C with the
      // target on A, B gets 1, while C stays -1 because there is no cell beyond it to stand on.
      if (Neighbor(n, d) < 0) continue;
      pushDistance_[n] = pushDistance_[c] + 1;
      open.push_back(n);
    }
  }
}

}  // namespace mg::boxlevels
