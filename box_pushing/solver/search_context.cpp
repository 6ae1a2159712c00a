/*
 * Tracks which cells hold boxes, floods the player's area between them and tests whether a pushed
 * box is stuck. Reach and the freeze test both read the occupancy, so boxes are placed first and
 * the same list is cleared afterwards. The freeze test passes from box to neighbouring box as
 * IsFrozen and BlockedOnAxis call each other.
 */
#include "box_pushing/solver/search_context.h"

#include <utility>

namespace mg::boxlevels {

SearchContext::SearchContext(const Board& board)
    : board_(board),
      occupied_(board.FloorCount(), 0),
      asWall_(board.FloorCount(), 0),
      queue_(board.FloorCount(), 0) {
  stamp_[0].assign(board.FloorCount(), 0);
  stamp_[1].assign(board.FloorCount(), 0);
}

// At most one loop moves anything, as the other boxes are in order already: {6, 5, 8} with slot 0
// becomes {5, 6, 8}.
void SearchContext::Resort(uint16_t* boxes, int count, int slot) {
  while (slot > 0 && boxes[slot - 1] > boxes[slot]) {
    std::swap(boxes[slot - 1], boxes[slot]);
    --slot;
  }
  while (slot + 1 < count && boxes[slot + 1] < boxes[slot]) {
    std::swap(boxes[slot + 1], boxes[slot]);
    ++slot;
  }
}

void SearchContext::PlaceBoxes(const uint16_t* boxes, int count) {
  for (int i = 0; i < count; ++i) occupied_[boxes[i]] = 1;
}

void SearchContext::ClearBoxes(const uint16_t* boxes, int count) {
  for (int i = 0; i < count; ++i) occupied_[boxes[i]] = 0;
}

void SearchContext::MoveBox(int from, int to) {
  occupied_[from] = 0;
  occupied_[to] = 1;
}

int SearchContext::Reach(int player, int mark) {
  // A new generation number outdates this mark's old stamps, so nothing has to be cleared between
  // floods.
  uint32_t gen = ++generation_[mark];
  std::vector<uint32_t>& stamp = stamp_[mark];
  int head = 0, tail = 0;
  queue_[tail++] = player;
  stamp[player] = gen;
  int smallest = player;
  while (head < tail) {
    int c = queue_[head++];
    if (c < smallest) smallest = c;
    for (int d = 0; d < kDirCount; ++d) {
      int n = board_.Neighbor(c, d);
      if (n < 0 || occupied_[n] || stamp[n] == gen) continue;
      stamp[n] = gen;
      queue_[tail++] = n;
    }
  }
  return smallest;
}

bool SearchContext::BlockedOnAxis(int cell, int axis) {
  int a = board_.Neighbor(cell, axis * 2);
  int b = board_.Neighbor(cell, axis * 2 + 1);
  if (a < 0 || b < 0 || asWall_[a] || asWall_[b]) return true;
  // Either push along this axis would land on a dead square.
  if (!board_.IsLive(a) && !board_.IsLive(b)) return true;
  // A neighbouring box blocks only when it is stuck itself, with this box standing firm.
  asWall_[cell] = 1;
  bool blocked = (occupied_[a] && IsFrozen(a)) || (occupied_[b] && IsFrozen(b));
  // The mark lasts only while the neighbours are examined; without it two adjoining boxes would
  // ask about each other endlessly.
  asWall_[cell] = 0;
  return blocked;
}

bool SearchContext::IsFrozen(int cell) { return BlockedOnAxis(cell, 0) && BlockedOnAxis(cell, 1); }

bool SearchContext::FreezeDeadlock(int cell) {
  if (!IsFrozen(cell)) return false;
  if (!board_.IsTarget(cell)) return true;
  // Frozen on a target is fine unless it pinned a neighbour that is off target.
  for (int d = 0; d < kDirCount; ++d) {
    int n = board_.Neighbor(cell, d);
    if (n >= 0 && occupied_[n] && !board_.IsTarget(n) && IsFrozen(n)) return true;
  }
  return false;
}

}  // namespace mg::boxlevels
