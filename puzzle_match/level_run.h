#pragma once
// The score, moves and goals of one level being played, fed with the board's cascade steps.
#include <algorithm>
#include <vector>

#include "puzzle_match/level_data.h"
#include "puzzle_match/match_board.h"

namespace mg::puzzlematch {

// Stars a score earns against three rising thresholds (0 to 3).
int StarsFor(int score, const int thresholds[3]);

inline constexpr int kPointsPerMoveLeft = 150;

class LevelRun {
 public:
  LevelRun() = default;
  LevelRun(const LevelData& level, const Board& board);

  void CountStep(const CascadeStep& step);
  void UseMove() { if (movesLeft_ > 0) --movesLeft_; }
  void AddMoves(int moves) { movesLeft_ += moves; }
  // A won level turns every move left into points; returns them.
  int AwardMovesLeft();

  int score() const { return score_; }
  int movesLeft() const { return movesLeft_; }
  int iceLeft() const { return iceLeft_; }
  int cratesLeft() const { return cratesLeft_; }  // layers
  int chainsLeft() const { return chainsLeft_; }
  int IngredientsLeft() const { return std::max(0, level_.ingredients - ingredientsOut_); }
  // Pieces still to collect for goal i (0 once met).
  int CollectLeft(size_t i) const;
  const LevelData& level() const { return level_; }

  bool GoalsMet() const;
  bool OutOfMoves() const { return level_.moves > 0 && movesLeft_ <= 0; }
  // A won level earns at least one star.
  int Stars() const;

 private:
  LevelData level_;
  int score_ = 0;
  int movesLeft_ = 0;
  int iceLeft_ = 0;
  int cratesLeft_ = 0;
  int chainsLeft_ = 0;
  int ingredientsOut_ = 0;
  std::vector<int> collected_;
};

}  // namespace mg::puzzlematch
