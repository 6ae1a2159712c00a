#pragma once
// Push-optimal solver: A* over (box cells, player area) states, one push per step, with the sum
// of lone-box push distances as the (consistent) estimate. Dead squares and frozen boxes off
// target prune the search.
#include <string>
#include <vector>

#include "box_pushing/solver/board.h"

namespace mg::boxlevels {

enum class SolveStatus { Solved, Unsolvable, LimitReached, Unsupported };

struct SolveLimits {
  int maxStates = 2'000'000;
};

struct Push {
  int boxFloor = 0;  // the box's cell before the push
  int dir = 0;
};

struct Solution {
  SolveStatus status = SolveStatus::Unsupported;
  int pushes = 0;
  // Runs of pushes that move one box in one direction; a rough measure of the planning needed.
  int boxLines = 0;
  // How often the next push moves a different box than the last one.
  int boxChanges = 0;
  int states = 0;
  std::vector<Push> pushList;
  // Player moves, one of U D L R each (U is row + 1).
  std::string moves;
  std::string error;
};

Solution Solve(const Board& board, const SolveLimits& limits = {});

// Fills boxLines, boxChanges and moves of a solution from its pushList, walking the player by
// shortest paths between pushes; false when a push cannot be made.
bool CompleteSolution(const Board& board, Solution& solution);

const char* StatusName(SolveStatus status);

}  // namespace mg::boxlevels
