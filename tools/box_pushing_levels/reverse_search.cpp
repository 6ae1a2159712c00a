/*
 * Searches breadth-first from the solved position by pulling boxes away from the targets, storing
 * each arrangement of boxes and player area once. A state enters the table and the node list
 * together, so one index serves both. Run has to come before the other methods, which read those
 * two stores.
 */
#include "reverse_search.h"

#include <algorithm>

#include "box_pushing/solver/search_context.h"

namespace mg::boxlevels {

ReverseSearch::ReverseSearch(const Board& board)
    : board_(board), count_(static_cast<int>(board.Targets().size())), codec_(board.FloorCount(), count_),
      table_(codec_.Words()) {}

void ReverseSearch::Run(int maxStates) {
  nodes_.clear();
  table_ = StateTable(codec_.Words(), 1 << 14);
  exhausted_ = false;
  // Leaves no nodes and exhausted_ false.
  if (count_ == 0 || board_.FloorCount() > kMaxFloorCells) return;
  SearchContext ctx(board_);
  std::vector<uint16_t> boxes(count_), child(count_);
  std::vector<uint64_t> key(codec_.Words());
  for (int i = 0; i < count_; ++i) boxes[i] = static_cast<uint16_t>(board_.Targets()[i]);
  // Boxes are interchangeable, so a sorted order gives one key per set of cells.
  std::sort(boxes.begin(), boxes.end());

  // One solved state per free area: the player may end anywhere.
  ctx.PlaceBoxes(boxes.data(), count_);
  // Marks floor already assigned to an area, so each separate area yields one root.
  std::vector<char> covered(board_.FloorCount(), 0);
  for (int f = 0; f < board_.FloorCount(); ++f) {
    if (ctx.Occupied(f) || covered[f]) continue;
    int area = ctx.Reach(f, 0);
    for (int g = 0; g < board_.FloorCount(); ++g) {
      if (ctx.Reached(g, 0)) covered[g] = 1;
    }
    codec_.Pack(boxes.data(), area, key.data());
    table_.Insert(key.data());
    nodes_.push_back(ReverseNode{-1, 0, 0, 0});
  }
  ctx.ClearBoxes(boxes.data(), count_);

  for (size_t head = 0; head < nodes_.size(); ++head) {
    // Tested before each expansion, so the count can pass maxStates by one state's children.
    // Stopping here leaves exhausted_ false.
    if (static_cast<int>(nodes_.size()) >= maxStates) return;
    int player = 0;
    codec_.Unpack(table_.Key(static_cast<int>(head)), boxes.data(), player);
    const int depth = nodes_[head].depth;
    ctx.PlaceBoxes(boxes.data(), count_);
    ctx.Reach(player, 0);
    for (int slot = 0; slot < count_; ++slot) {
      const int box = boxes[slot];
      for (int d = 0; d < kDirCount; ++d) {
        // Pull towards d: the player stands next to the box on that side and steps back.
        int stand = board_.Neighbor(box, d);
        if (stand < 0 || !ctx.Reached(stand, 0)) continue;
        int back = board_.Neighbor(stand, d);
        if (back < 0 || ctx.Occupied(back)) continue;
        ctx.MoveBox(box, stand);
        // The child's area is measured with the box moved, then the box goes back. Using layer 1
        // keeps the parent's reach in layer 0 for the remaining pulls.
        int area = ctx.Reach(back, 1);
        ctx.MoveBox(stand, box);
        std::copy(boxes.begin(), boxes.end(), child.begin());
        child[slot] = static_cast<uint16_t>(stand);
        SearchContext::Resort(child.data(), count_, slot);
        codec_.Pack(child.data(), area, key.data());
        // Breadth-first order means the stored copy is no deeper than this one.
        if (table_.Find(key.data()) >= 0) continue;
        table_.Insert(key.data());
        // The forward push undoes the pull: it starts from the pulled cell and goes the opposite
        // way, d ^ 1.
        nodes_.push_back(ReverseNode{static_cast<int>(head), depth + 1, static_cast<uint16_t>(stand),
                                     static_cast<uint8_t>(d ^ 1)});
      }
    }
    ctx.ClearBoxes(boxes.data(), count_);
  }
  exhausted_ = true;
}

void ReverseSearch::BoxesOf(int node, std::vector<int>& boxes, int& playerArea) const {
  std::vector<uint16_t> packed(count_);
  codec_.Unpack(table_.Key(node), packed.data(), playerArea);
  boxes.assign(packed.begin(), packed.end());
}

bool ReverseSearch::AnyBoxOnTarget(int node) const {
  std::vector<uint16_t> packed(count_);
  int player = 0;
  codec_.Unpack(table_.Key(node), packed.data(), player);
  return std::any_of(packed.begin(), packed.end(), [this](uint16_t f) { return board_.IsTarget(f); });
}

// Parents lead towards the solved state, so the pushes come out in playing order without reversal.
std::vector<Push> ReverseSearch::ForwardPushes(int node) const {
  std::vector<Push> pushes;
  for (int n = node; nodes_[n].parent >= 0; n = nodes_[n].parent) pushes.push_back(Push{nodes_[n].pushFrom, nodes_[n].pushDir});
  return pushes;
}

}  // namespace mg::boxlevels
