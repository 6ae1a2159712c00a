#pragma once
// Scratch space shared by the push and pull searches: box occupancy, player flood fills and
// the freeze test. States are packed and numbered by state_table.h.
#include <cstdint>
#include <vector>

#include "box_pushing/solver/board.h"

namespace mg::boxlevels {

class SearchContext {
 public:
  explicit SearchContext(const Board& board);

  // Keeps boxes sorted after boxes[slot] changed.
  static void Resort(uint16_t* boxes, int count, int slot);

  void PlaceBoxes(const uint16_t* boxes, int count);
  void ClearBoxes(const uint16_t* boxes, int count);
  void MoveBox(int from, int to);
  bool Occupied(int floor) const { return occupied_[floor] != 0; }

  // Floods the player's area into one of two marks (so a parent's area survives while its
  // children are normalised) and returns the smallest floor index in it.
  int Reach(int player, int mark);
  bool Reached(int floor, int mark) const { return stamp_[mark][floor] == generation_[mark]; }

  // True when the box just moved onto cell can never move again while some frozen box stands
  // off target.
  bool FreezeDeadlock(int cell);

  const Board& GetBoard() const { return board_; }

 private:
  bool IsFrozen(int cell);
  bool BlockedOnAxis(int cell, int axis);

  const Board& board_;
  std::vector<char> occupied_;
  std::vector<char> asWall_;
  std::vector<uint32_t> stamp_[2];
  uint32_t generation_[2] = {0, 0};
  std::vector<int> queue_;
};

}  // namespace mg::boxlevels
