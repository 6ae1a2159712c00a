#pragma once
// Breadth-first pulling from the solved position (every box on a target, the player in any of
// the areas left free). The depth of a state is the fewest pushes that solve it, so the deepest
// states make the longest puzzles of a layout.
#include <cstdint>
#include <vector>

#include "box_pushing/solver/board.h"
#include "box_pushing/solver/solver.h"
#include "box_pushing/solver/state_table.h"

namespace mg::boxlevels {

// The node of a state has the state's id in the search's table as its index.
struct ReverseNode {
  int parent = -1;
  int depth = 0;
  uint16_t pushFrom = 0;  // the forward push that leads to the parent: box cell and direction
  uint8_t pushDir = 0;
};

class ReverseSearch {
 public:
  explicit ReverseSearch(const Board& board);

  // Explores at most maxStates states; depths stay exact when the limit cuts the search short.
  void Run(int maxStates);
  bool Exhausted() const { return exhausted_; }
  int BoxCount() const { return count_; }
  const std::vector<ReverseNode>& Nodes() const { return nodes_; }

  void BoxesOf(int node, std::vector<int>& boxes, int& playerArea) const;
  bool AnyBoxOnTarget(int node) const;
  // The solution of a state, push by push, as forward pushes.
  std::vector<Push> ForwardPushes(int node) const;

 private:
  const Board& board_;
  int count_ = 0;
  bool exhausted_ = false;
  StateCodec codec_;
  StateTable table_;
  std::vector<ReverseNode> nodes_;
};

}  // namespace mg::boxlevels
