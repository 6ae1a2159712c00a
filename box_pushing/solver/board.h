#pragma once
// A level turned into a graph for searching: the floor cells the player can reach from the start
// (boxes ignored), numbered 0..FloorCount()-1, with their neighbours per direction.
//
// Directions follow the game's order: 0 UP (0, +1), 1 DOWN (0, -1), 2 LEFT (-1, 0),
// 3 RIGHT (+1, 0); the opposite of d is d ^ 1. Rows grow upwards.
#include <string>
#include <vector>

#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels {

constexpr int kDirCount = 4;
constexpr int kDirDx[kDirCount] = {0, 0, -1, 1};
constexpr int kDirDy[kDirCount] = {1, -1, 0, 0};
constexpr char kDirChar[kDirCount] = {'U', 'D', 'L', 'R'};
// -1 for a character that is not one of U, D, L, R.
int DirFromChar(char c);

class Board {
 public:
  // false (with the reason) when the level has not exactly one role, lets the player walk off
  // the walled area, or has a box or target the player cannot reach.
  static bool Build(const LevelData& level, Board& board, std::string& error);

  int FloorCount() const { return static_cast<int>(cells_.size()); }
  // Floor index of the neighbour in dir, or -1 for a wall.
  int Neighbor(int floor, int dir) const { return neighbors_[floor * kDirCount + dir]; }
  bool IsTarget(int floor) const { return target_[floor] != 0; }
  Cell CellOf(int floor) const { return cells_[floor]; }
  // -1 when the cell is not reachable floor.
  int FloorAt(Cell cell) const;

  int StartPlayer() const { return startPlayer_; }
  const std::vector<int>& StartBoxes() const { return startBoxes_; }
  const std::vector<int>& Targets() const { return targets_; }

  // Fewest pushes that bring a lone box from each floor cell to some target, with the player
  // free to walk around it; -1 where no target can be reached (a dead square).
  const std::vector<int>& PushDistances() const { return pushDistance_; }
  bool IsLive(int floor) const { return pushDistance_[floor] >= 0; }

 private:
  void ComputePushDistances();

  int originX_ = 0;
  int originY_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<int> floorOfGrid_;
  std::vector<Cell> cells_;
  std::vector<int> neighbors_;
  std::vector<char> target_;
  std::vector<int> targets_;
  std::vector<int> startBoxes_;
  int startPlayer_ = -1;
  std::vector<int> pushDistance_;
};

}  // namespace mg::boxlevels
