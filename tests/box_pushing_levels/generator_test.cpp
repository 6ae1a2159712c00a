/*
 * Checks seeded level generation from two sides: an accepted candidate must pass the shape rules,
 * replay to a solved board and carry the push count that a fresh solve finds, and one seed must
 * give one result. MakeCandidate can turn a seed down, so both tests also handle a false return.
 */
#include "box_pushing_levels/level_generator.h"

#include <gtest/gtest.h>

#include "box_pushing/solver/board.h"
#include "box_pushing_levels/level_check.h"
#include "box_pushing_levels/replay.h"

namespace mg::boxlevels {
namespace {

TEST(Generator, ACandidateIsAValidLevelWithItsOptimalSolution) {
  const std::vector<BandSpec> bands = DefaultBands();
  // Refused seeds are skipped, so the count keeps the test from passing when all twelve are
  // refused.
  int made = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    GeneratedLevel level;
    if (!LevelGenerator::MakeCandidate(bands[2], seed, level)) continue;
    ++made;
    EXPECT_EQ(CheckLevel(level.level), "") << seed;
    EXPECT_EQ(level.level.boxes.size(), static_cast<size_t>(bands[2].boxes)) << seed;
    EXPECT_GE(level.solution.pushes, bands[2].minPushes) << seed;
    ReplayResult replay = Replay(level.level, level.solution.moves);
    EXPECT_TRUE(replay.solved) << seed << " " << replay.error;
    Board board;
    std::string error;
    ASSERT_TRUE(Board::Build(level.level, board, error)) << error;
    EXPECT_EQ(Solve(board).pushes, level.solution.pushes) << seed;
  }
  EXPECT_GT(made, 0);
}

TEST(Generator, TheSameSeedGivesTheSameLevel) {
  const BandSpec band = DefaultBands()[1];
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    GeneratedLevel a, b;
    bool madeA = LevelGenerator::MakeCandidate(band, seed, a);
    bool madeB = LevelGenerator::MakeCandidate(band, seed, b);
    ASSERT_EQ(madeA, madeB);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.solution.moves, b.solution.moves);
  }
}

}  // namespace
}  // namespace mg::boxlevels
