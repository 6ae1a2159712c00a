/*
 * Turns the cascade steps of one level into its score, the goals still open and its stars. The
 * constructor takes the starting counts from the board, CountStep moves them on, and GoalsMet and
 * Stars are worked out from them on each call.
 */
#include "puzzle_match/level_run.h"

#include <algorithm>

namespace mg::puzzlematch {

// A threshold of 0 gives no star. With 1500, 3000 and 5000, a score of 3200 earns 2.
int StarsFor(int score, const int thresholds[3]) {
  int stars = 0;
  for (int i = 0; i < 3; ++i)
    if (thresholds[i] > 0 && score >= thresholds[i]) stars = i + 1;
  return stars;
}

LevelRun::LevelRun(const LevelData& level, const Board& board)
    : level_(level), movesLeft_(level.moves), iceLeft_(board.IceLeft()),
      cratesLeft_(board.CratesLeft()), chainsLeft_(board.ChainsLeft()), collected_(level.collect.size(), 0) {}

void LevelRun::CountStep(const CascadeStep& step) {
  score_ += step.score;
  // A cleared special piece never counts towards a colour goal, even in the goal's colour.
  for (const Cleared& c : step.cleared)
    for (size_t i = 0; i < level_.collect.size(); ++i)
      if (c.piece.special == Special::None && c.piece.color == level_.collect[i].color) ++collected_[i];
  iceLeft_ = std::max(0, iceLeft_ - static_cast<int>(step.iceMelted.size()));
  cratesLeft_ = std::max(0, cratesLeft_ - static_cast<int>(step.cratesHit.size()));
  chainsLeft_ = std::max(0, chainsLeft_ - static_cast<int>(step.chainsBroken.size()));
  ingredientsOut_ += static_cast<int>(step.ingredientsOut.size());
}

// Four moves left add 600 points; a second call adds none, because the moves are then 0.
int LevelRun::AwardMovesLeft() {
  int bonus = std::max(0, movesLeft_) * kPointsPerMoveLeft;
  score_ += bonus;
  movesLeft_ = 0;
  return bonus;
}

int LevelRun::CollectLeft(size_t i) const {
  if (i >= collected_.size()) return 0;
  return std::max(0, level_.collect[i].count - collected_[i]);
}

bool LevelRun::GoalsMet() const {
  if (score_ < level_.scoreGoal) return false;
  for (size_t i = 0; i < collected_.size(); ++i)
    if (CollectLeft(i) > 0) return false;
  if (level_.clearCrates && cratesLeft_ > 0) return false;
  if (level_.clearChains && chainsLeft_ > 0) return false;
  if (IngredientsLeft() > 0) return false;
  return !level_.clearIce || iceLeft_ == 0;
}

// Meeting the goals below the first threshold still gives one star.
int LevelRun::Stars() const { return std::max(GoalsMet() ? 1 : 0, StarsFor(score_, level_.stars)); }

}  // namespace mg::puzzlematch
