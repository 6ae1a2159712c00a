#pragma once
// Scratch space shared by the push and pull searches: box occupancy, player flood fills and
// the freeze test, plus packing a state (sorted boxes, normalised player cell) into 64 bits.
#include <cstdint>
#include <vector>

#include "box_pushing/solver/board.h"

namespace mg::boxlevels {

// A state packs into one 64-bit word: 8 bits per floor index, the player plus up to 7 boxes.
// Floor index 255 stays unused so that an all-ones word can mark an empty table slot.
constexpr int kMaxBoxes = 7;
constexpr int kMaxFloorCells = 255;

class SearchContext {
 public:
  explicit SearchContext(const Board& board);

  static uint64_t Pack(const uint8_t* sortedBoxes, int count, int player);
  static void Unpack(uint64_t key, int count, uint8_t* boxes, int& player);
  // Keeps boxes sorted after boxes[slot] changed.
  static void Resort(uint8_t* boxes, int count, int slot);

  void PlaceBoxes(const uint8_t* boxes, int count);
  void ClearBoxes(const uint8_t* boxes, int count);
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
