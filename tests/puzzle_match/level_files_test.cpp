// The shipped level files: every one reads, and a player who takes any matching swap at
// random wins each of them in a fair share of games, so no level is impossible.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "puzzle_match/level_data.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/level_run.h"
#include "runtime/rng.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

std::optional<LevelData> Shipped(const std::string& name) {
  std::ifstream file(std::string(MINIGAMES_TESTS_DIR) + "/../assets/Levels/" + name + ".json");
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  return ParseLevel(text.str(), name);
}

bool RandomPlayerWins(const LevelData& level, uint64_t seed) {
  Rng rng(seed);
  Board board = level.MakeBoard();
  FillBoard(board, level.colors, rng);
  LevelRun run(level, board);
  while (!run.GoalsMet() && !run.OutOfMoves()) {
    std::vector<std::pair<Cell, Cell>> swaps;
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        for (Cell other : {Cell{x + 1, y}, Cell{x, y + 1}}) {
          Board trial = board;
          if (TrySwap(trial, {x, y}, other).played()) swaps.push_back({{x, y}, other});
        }
    if (swaps.empty()) return false;
    auto [a, b] = swaps[static_cast<size_t>(rng.Range(0, static_cast<int>(swaps.size())))];
    for (const CascadeStep& step : PlaySwap(board, a, b, level.colors, rng)) run.CountStep(step);
    run.UseMove();
    if (!HasMove(board)) Shuffle(board, level.colors, rng);
  }
  return run.GoalsMet();
}

TEST(LevelFiles, EveryLevelAndChallengeReads) {
  for (int n = 1; n <= kLevelCount; ++n) {
    auto level = Shipped(std::to_string(n));
    ASSERT_TRUE(level) << n;
    EXPECT_GT(level->moves, 0) << n;
    EXPECT_FALSE(level->description.empty()) << n;
    EXPECT_TRUE(level->scoreGoal > 0 || !level->collect.empty() || level->clearIce) << n;
    EXPECT_LT(level->stars[0], level->stars[1]) << n;
    EXPECT_LT(level->stars[1], level->stars[2]) << n;
  }
  for (int n = 1; n <= 6; ++n) {
    auto level = Shipped("timeLessModel_" + std::to_string(n));
    ASSERT_TRUE(level) << n;
    EXPECT_EQ(level->timeLimit, 180) << n;
    EXPECT_EQ(level->moves, 0) << n;
  }
}

TEST(LevelFiles, EveryLevelIsWonByARandomPlayerInSomeGames) {
  constexpr int kGames = 12;
  for (int n = 1; n <= kLevelCount; ++n) {
    auto level = Shipped(std::to_string(n));
    ASSERT_TRUE(level);
    int wins = 0;
    for (uint64_t seed = 1; seed <= kGames; ++seed) wins += RandomPlayerWins(*level, seed) ? 1 : 0;
    EXPECT_GE(wins, 2) << "level " << n << " is too hard: won " << wins << " of " << kGames;
  }
}

}  // namespace
}  // namespace mg::test
