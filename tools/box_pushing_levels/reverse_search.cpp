/*
 * Searches backwards from the solved position by pulling boxes, so each state found is known to be
 * solvable. Run fills the node list breadth first, with each node pointing to its parent, and the
 * other methods read that list by index, so Run has to come first. A state is the sorted box cells
 * plus the player's area, packed into one key that StateTable uses to spot repeats.
 */
#include "reverse_search.h"

#include <algorithm>

#include "box_pushing/solver/search_context.h"
#include "box_pushing/solver/state_table.h"

namespace mg::boxlevels {

ReverseSearch::ReverseSearch(const Board& board) : board_(board), count_(static_cast<int>(board.Targets().size())) {}

void ReverseSearch::Run(int maxStates) {
  nodes_.clear();
  exhausted_ = false;
  // Leaves the node list empty and exhausted_ false when there is nothing to search or the board
  // exceeds the fixed limits.
  if (count_ == 0 || count_ > kMaxBoxes || board_.FloorCount() > kMaxFloorCells) return;
  SearchContext ctx(board_);
  StateTable table(1 << 14);
  uint8_t boxes[kMaxBoxes];
  for (int i = 0; i < count_; ++i) boxes[i] = static_cast<uint8_t>(board_.Targets()[i]);
  std::sort(boxes, boxes + count_);

  // One solved state per free area: the player may end anywhere.
  ctx.PlaceBoxes(boxes, count_);
  std::vector<char> covered(board_.FloorCount(), 0);
  for (int f = 0; f < board_.FloorCount(); ++f) {
    if (ctx.Occupied(f) || covered[f]) continue;
    int area = ctx.Reach(f, 0);
    for (int g = 0; g < board_.FloorCount(); ++g) {
      if (ctx.Reached(g, 0)) covered[g] = 1;
    }
    uint64_t key = SearchContext::Pack(boxes, count_, area);
    table.Insert(key, static_cast<int>(nodes_.size()));
    nodes_.push_back(ReverseNode{key, -1, 0, 0, 0});
  }
  ctx.ClearBoxes(boxes, count_);

  // First in, first out order means a state is first reached with the fewest pulls, so its depth
  // is minimal.
  for (size_t head = 0; head < nodes_.size(); ++head) {
    // Tested once per expanded state, so the list can end slightly above maxStates.
    if (static_cast<int>(nodes_.size()) >= maxStates) return;
    int player = 0;
    SearchContext::Unpack(nodes_[head].key, count_, boxes, player);
    // Copied out because push_back below may reallocate nodes_.
    const int depth = nodes_[head].depth;
    ctx.PlaceBoxes(boxes, count_);
    ctx.Reach(player, 0);
    for (int slot = 0; slot < count_; ++slot) {
      const int box = boxes[slot];
      for (int d = 0; d < kDirCount; ++d) {
        // Pull towards d: the player stands next to the box on that side and steps back.
        int stand = board_.Neighbor(box, d);
        if (stand < 0 || !ctx.Reached(stand, 0)) continue;
        int back = board_.Neighbor(stand, d);
        if (back < 0 || ctx.Occupied(back)) continue;
        // The box moves only long enough to find the player's new area. That fill uses layer 1,
        // since layer 0 still serves the remaining boxes and directions.
        ctx.MoveBox(box, stand);
        int area = ctx.Reach(back, 1);
        ctx.MoveBox(stand, box);
        uint8_t child[kMaxBoxes];
        std::copy(boxes, boxes + count_, child);
        child[slot] = static_cast<uint8_t>(stand);
        SearchContext::Resort(child, count_, slot);
        uint64_t key = SearchContext::Pack(child, count_, area);
        if (table.Find(key) >= 0) continue;
        table.Insert(key, static_cast<int>(nodes_.size()));
        // Records the forward push that undoes the pull: the box stands at stand and goes the
        // opposite way. d ^ 1 relies on opposite directions being numbered in pairs, 0 with 1 and
        // 2 with 3.
        nodes_.push_back(ReverseNode{key, static_cast<int>(head), depth + 1, static_cast<uint8_t>(stand),
                                     static_cast<uint8_t>(d ^ 1)});
      }
    }
    ctx.ClearBoxes(boxes, count_);
  }
  exhausted_ = true;
}

void ReverseSearch::BoxesOf(int node, std::vector<int>& boxes, int& playerArea) const {
  uint8_t packed[kMaxBoxes];
  SearchContext::Unpack(nodes_[node].key, count_, packed, playerArea);
  boxes.assign(packed, packed + count_);
}

bool ReverseSearch::AnyBoxOnTarget(int node) const {
  uint8_t packed[kMaxBoxes];
  int player = 0;
  SearchContext::Unpack(nodes_[node].key, count_, packed, player);
  for (int i = 0; i < count_; ++i) {
    if (board_.IsTarget(packed[i])) return true;
  }
  return false;
}

// Walking from a node to its root already gives the pushes in playing order, so nothing is
// reversed; a solved root gives an empty list.
std::vector<Push> ReverseSearch::ForwardPushes(int node) const {
  std::vector<Push> pushes;
  for (int n = node; nodes_[n].parent >= 0; n = nodes_[n].parent) pushes.push_back(Push{nodes_[n].pushFrom, nodes_[n].pushDir});
  return pushes;
}

}  // namespace mg::boxlevels
