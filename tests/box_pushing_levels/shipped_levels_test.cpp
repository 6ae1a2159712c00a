// The shipped level set: every file under assets/Levels is well formed, keeps the shape rules
// and is solved from scratch in the fewest pushes the shipped best_pushes file gives; the
// solutions file replays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "box_pushing/solver/board.h"
#include "box_pushing_levels/level_check.h"
#include "box_pushing_levels/level_xml.h"
#include "box_pushing_levels/replay.h"
#include "box_pushing/solver/solver.h"

namespace mg::boxlevels {
namespace {

// Both loops run from 1 to this number and the solutions file must end at it, so adding or
// removing a level means changing it here too.
constexpr int kLevelCount = 97;
// Far above what any shipped level needs; the generator drops levels that are slow to verify.
constexpr int kSolveStates = 400000;

// Built from the tests folder fixed at compile time, so the working directory of the run does not
// matter.
std::string LevelPath(int n) { return std::string(MINIGAMES_TESTS_DIR) + "/../assets/Levels/level" + std::to_string(n) + ".xml"; }

// The shipped file of fewest pushes, by level; 0 where it has no line.
std::vector<int> ShippedBestPushes() {
  // One extra slot lets the level number be the index; slot 0 stays unused.
  std::vector<int> best(kLevelCount + 1, 0);
  std::ifstream in(std::string(MINIGAMES_TESTS_DIR) + "/../assets/Levels/best_pushes.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int n = 0, pushes = 0;
    // Lines without two numbers or with a level outside 1 to 97 are skipped, and a repeated level
    // takes its last line. A file that cannot be opened leaves all zeros, which then fails the
    // comparison with the solver.
    if (fields >> n >> pushes && n >= 1 && n <= kLevelCount) best[static_cast<size_t>(n)] = pushes;
  }
  return best;
}

TEST(ShippedLevels, EveryLevelLoadsKeepsTheRulesAndIsSolvable) {
  const std::vector<int> best = ShippedBestPushes();
  for (int n = 1; n <= kLevelCount; ++n) {
    LevelData level;
    std::string error;
    // Each stage needs the result of the one before, so a failure skips the rest of this level
    // only; one run still lists the problems of all levels.
    if (!LoadLevelFile(LevelPath(n), level, error)) {
      ADD_FAILURE() << "level " << n << ": " << error;
      continue;
    }
    std::string problem = CheckLevel(level);
    if (!problem.empty()) {
      ADD_FAILURE() << "level " << n << ": " << problem;
      continue;
    }
    Board board;
    if (!Board::Build(level, board, error)) {
      ADD_FAILURE() << "level " << n << ": " << error;
      continue;
    }
    SolveLimits limits;
    limits.maxStates = kSolveStates;
    Solution solution = Solve(board, limits);
    EXPECT_EQ(solution.status, SolveStatus::Solved) << "level " << n << ": " << StatusName(solution.status);
    // Equality catches a listed number that is too high as well as one that is too low.
    EXPECT_EQ(best[static_cast<size_t>(n)], solution.pushes) << "level " << n << " in best_pushes.txt";
  }
}

TEST(ShippedLevels, DifficultyRisesFromOneBoxToFiveAtMost) {
  // The count may stay level but not drop: 1, 2, 2, 3 passes and 1, 3, 2 fails at the third level.
  size_t previous = 1;
  for (int n = 1; n <= kLevelCount; ++n) {
    LevelData level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(LevelPath(n), level, error)) << error;
    EXPECT_GE(level.boxes.size(), previous) << "level " << n << " has fewer boxes than the one before";
    EXPECT_LE(level.boxes.size(), 5u) << "level " << n;
    previous = level.boxes.size();
    if (n == 1) {
      EXPECT_EQ(level.boxes.size(), 1u);
    }
    if (n == kLevelCount) {
      EXPECT_GE(level.boxes.size(), 4u);
    }
  }
}

TEST(ShippedLevels, TheSolutionsFileSolvesEveryLevel) {
  std::ifstream in(std::string(MINIGAMES_TESTS_DIR) + "/../tools/box_pushing_levels/solutions.txt");
  ASSERT_TRUE(in) << "solutions.txt missing";
  std::string line;
  int expected = 1;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int n = 0;
    std::string moves;
    fields >> n >> moves;
    // Line k must describe level k. A blank or comment line leaves n at 0 and stops the test here,
    // unlike in best_pushes.txt, where such lines are allowed.
    ASSERT_EQ(n, expected) << "solutions.txt line " << expected;
    LevelData level;
    std::string error;
    ASSERT_TRUE(LoadLevelFile(LevelPath(n), level, error)) << error;
    ReplayResult replay = Replay(level, moves);
    EXPECT_TRUE(replay.valid) << "level " << n << ": " << replay.error;
    EXPECT_TRUE(replay.solved) << "level " << n << ": the moves leave boxes off target";
    ++expected;
  }
  // Catches a file that ends early: after 96 good lines expected is 97, not 98.
  EXPECT_EQ(expected, kLevelCount + 1);
}

}  // namespace
}  // namespace mg::boxlevels
