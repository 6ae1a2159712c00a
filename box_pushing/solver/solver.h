#pragma once
// Push-optimal solver: A* over (box cells, player area) states, one push per step, with the sum
// of lone-box push distances as the (consistent) estimate. Dead squares and frozen boxes off
// target prune the search.
#include <memory>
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

// The search of Solve, run a slice at a time: a caller that must stay responsive (the game's
// hint, on a frame thread without a worker) gives it a few thousand states per call. The board
// must outlive the search.
class PushSearch {
 public:
  PushSearch(const Board& board, const SolveLimits& limits = {});
  ~PushSearch();
  PushSearch(const PushSearch&) = delete;
  PushSearch& operator=(const PushSearch&) = delete;

  // Expands up to `budget` states; true once the search has ended and Result() holds its answer.
  bool Run(int budget);
  bool Done() const { return done_; }
  const Solution& Result() const { return result_; }

 private:
  struct State;
  void Finish(int goal);

  const Board& board_;
  SolveLimits limits_;
  std::unique_ptr<State> state_;
  Solution result_;
  bool done_ = false;
};

Solution Solve(const Board& board, const SolveLimits& limits = {});

// Fills boxLines, boxChanges and moves of a solution from its pushList, walking the player by
// shortest paths between pushes; false when a push cannot be made.
bool CompleteSolution(const Board& board, Solution& solution);

const char* StatusName(SolveStatus status);

}  // namespace mg::boxlevels
