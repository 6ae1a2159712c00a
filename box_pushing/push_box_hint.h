#pragma once
// The solver's view of the board as it stands: the next push of a shortest solution for the
// hint button, and the cells where a box can never reach a target for the dead-box warning.
#include <memory>
#include <vector>

#include "box_pushing/board_rules.h"
#include "box_pushing/define.h"
#include "box_pushing/level_model.h"
#include "runtime/math.h"

namespace mg::pushbox {

struct PushHint {
  enum class Kind {
    Push,        // push box one cell in dir after walking along walk
    Solved,      // every box is on a target
    NoSolution,  // no sequence of pushes wins from here
    TooHard,     // the search gave up before it knew, or cannot search this board
  };
  Kind kind = Kind::NoSolution;
  Vec2i box;
  EDir dir = EDir::NONE;
  // The role's walk to the cell behind the box, its first step first; empty when it stands there.
  std::vector<Vec2i> walk;
  int pushesLeft = 0;  // of the whole shortest solution
};

// States the hint may search; at about a million states a second on one core that keeps the
// answer well inside a fifth of a second.
inline constexpr int kHintStateLimit = 150'000;

// One hint search of the board as it stood when the search was made. It keeps its own copy of
// the board, so a worker thread may run it while the game goes on; it touches nothing shared.
// Units in the board's order (boxes and the role, resting: the caller waits for glides to end).
class HintSearch {
 public:
  HintSearch(const LevelModel& level, const std::vector<UnitView>& units, int stateLimit = kHintStateLimit);
  ~HintSearch();
  HintSearch(const HintSearch&) = delete;
  HintSearch& operator=(const HintSearch&) = delete;

  // Searches up to `budget` states; true once Result() is the answer.
  bool Run(int budget);
  const PushHint& Result() const { return hint_; }

 private:
  struct Searching;
  void Finish();

  PushHint hint_;
  bool done_ = false;
  std::unique_ptr<Searching> board_;  // while the search runs
};

// The whole search at once.
PushHint FindPushHint(const LevelModel& level, const std::vector<UnitView>& units, int stateLimit = kHintStateLimit);

// Cells of the level where a box, whatever the role does, can never reach a target: corners
// and stretches along a wall with no target. A target cell is never dead.
class DeadCells {
 public:
  explicit DeadCells(const LevelModel& level);
  bool IsDead(Vec2i cell) const;

 private:
  std::vector<Vec2i> dead_;
};

}  // namespace mg::pushbox
