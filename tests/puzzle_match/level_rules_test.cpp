// Level files, goals and stars, and the lives: what a level file may say, when a level is
// won, how many stars a score earns, and how lives come back with a fixed clock.
#include <gtest/gtest.h>

#include "lobby/global_manager.h"
#include "puzzle_match/level_data.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/level_run.h"
#include "puzzle_match/lives.h"
#include "runtime/log.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

// Feeds level texts to ParseLevel and follows an accepted one on through LevelData, MakeBoard and
// LevelRun, where hand-made CascadeSteps stand in for play, so no swap is ever made here. The star
// and regeneration functions are first called with plain numbers. The tests on EngineTest go
// through PlayerPrefs instead, writing a stored value, calling the function and reading the same
// key back. In those that need time to pass, the engine's clock is fixed and moves on only by
// Advance, so a countdown can be compared to the exact second.
constexpr const char* kGood = R"({"description": "d", "moves": 10, "colors": 4,
  "goals": {"score": 500, "collect": [{"color": 1, "count": 3}], "ice": true},
  "stars": [500, 900, 1500], "layout": ["#....", ".....", "..2..", ".....", "....."]})";

TEST(LevelData, AGoodFileGivesItsLevel) {
  // kGood serves several tests, so its numbers are tied to theirs: 10 moves, 500 points, three
  // pieces of colour 1, and two layers of ice on one cell.
  auto level = ParseLevel(kGood, "good");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->moves, 10);
  EXPECT_EQ(level->colors, 4);
  EXPECT_EQ(level->scoreGoal, 500);
  ASSERT_EQ(level->collect.size(), 1u);
  EXPECT_TRUE(level->clearIce);
  // The board takes its size from the layout. Rows run along y and characters along x, so the "#"
  // that opens the first row is the hole at (0, 0), and the digit in the middle of the third row
  // is the number of ice layers at (2, 2).
  Board board = level->MakeBoard();
  EXPECT_EQ(board.width(), 5);
  EXPECT_TRUE(board.IsHole({0, 0}));
  EXPECT_EQ(board.Ice({2, 2}), 2);
}

// One text that must be refused. The name becomes part of the test's name, so it has to be unique
// and hold only letters, digits or underscores.
struct BadCase {
  const char* name;
  const char* text;
  // Joined straight onto the end of the fixed log prefix, so a reason given here must be the
  // beginning of the logged reason, not words from its middle.
  const char* why = "";
};

class MalformedLevel : public testing::TestWithParam<BadCase> {};

// The capture is made before the parse so that it is listening when the error is logged. A refusal
// takes both halves: no level comes back, and the error names the level by the name passed in.
TEST_P(MalformedLevel, IsRefusedWithALoggedReason) {
  LogCapture log;
  EXPECT_FALSE(ParseLevel(GetParam().text, "bad"));
  EXPECT_TRUE(log.ContainsError(std::string("puzzle_match: level bad is unusable: ") + GetParam().why));
}

// The oversized numbers are picked so that cutting them to 32 bits would give believable values:
// 4294967297 is 2^32 + 1 and would pass as 1 move, 4294967301 would pass as 5 colours or 5
// seconds. The crate case asks for 9 x 3 = 27 layers where 3 moves break at most 3 x 8 = 24. In
// the chain case the holes at (1, 0) and (0, 1) cut the corner cell off from any line both across
// and down.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedLevel,
    testing::Values(BadCase{"NotJson", "{moves: 3"}, BadCase{"NotAnObject", "[1, 2]"},
                    BadCase{"NoLimit", R"({"colors": 5})"}, BadCase{"NegativeMoves", R"({"moves": -3})"},
                    BadCase{"MovesAsText", R"({"moves": "ten"})"}, BadCase{"TooManyColours", R"({"moves": 5, "colors": 9})"},
                    BadCase{"StarsFalling", R"({"moves": 5, "stars": [900, 500, 100]})"},
                    BadCase{"RaggedLayout", R"({"moves": 5, "layout": [".....", "....", ".....", ".....", "....."]})"},
                    BadCase{"UnknownCell", R"({"moves": 5, "layout": ["..x..", ".....", ".....", ".....", "....."]})"},
                    BadCase{"TinyBoard", R"({"moves": 5, "layout": ["...", "...", "..."]})"},
                    BadCase{"CollectUnknownColour", R"({"moves": 5, "colors": 4, "goals": {"collect": [{"color": 5, "count": 3}]}})"},
                    BadCase{"AllHoles", R"({"moves": 5, "layout": ["#####", "#####", "#####", "#####", "####."]})"},
                    // Numbers past 32 bits are refused, not cut down to 1 move or a 5-second round.
                    BadCase{"MovesPastThirtyTwoBits", R"({"moves": 4294967297, "goals": {"score": 10}})", "bad move limit"},
                    BadCase{"TimeLimitPastThirtyTwoBits", R"({"timeLimit": 4294967301})", "bad time limit"},
                    BadCase{"ColoursPastThirtyTwoBits", R"({"moves": 5, "colors": 4294967301, "goals": {"score": 10}})", "colors"},
                    BadCase{"StarPastSixtyFourBits", R"({"moves": 5, "goals": {"score": 10}, "stars": [1, 2, 18446744073709551615]})", "a star score"},
                    BadCase{"CollectCountPastThirtyTwoBits", R"({"moves": 5, "goals": {"collect": [{"color": 1, "count": 4294967296}]}})", "bad collect goal"},
                    BadCase{"NoGoal", R"({"moves": 5, "colors": 4})", "no goal"},
                    BadCase{"OnlyAnIceGoalWithoutIce", R"({"moves": 5, "goals": {"ice": true}})", "no goal"},
                    BadCase{"UnknownObstacle", R"({"moves": 5, "goals": {"score": 10}, "obstacles": [{"type": "jelly", "cells": [[1, 1]]}]})", "unknown obstacle \"jelly\""},
                    BadCase{"UnknownGoal", R"({"moves": 5, "goals": {"score": 10, "jelly": true}})", "unknown goal \"jelly\""},
                    BadCase{"CrateOfFourLayers", R"({"moves": 5, "goals": {"crates": true}, "obstacles": [{"type": "crate", "layers": 4, "cells": [[1, 1]]}]})", "crate layers"},
                    BadCase{"ObstacleOffTheBoard", R"({"moves": 5, "goals": {"chains": true}, "obstacles": [{"type": "chain", "cells": [[8, 0]]}]})", "an obstacle cell is off the board"},
                    BadCase{"TwoObstaclesInACell", R"({"moves": 5, "goals": {"chains": true}, "obstacles": [{"type": "chain", "cells": [[1, 1]]}, {"type": "crate", "cells": [[1, 1]]}]})", "an obstacle is on a hole, on ice or on another obstacle"},
                    BadCase{"CrateGoalWithoutCrates", R"({"moves": 5, "goals": {"crates": true}})", "a crate goal without crates"},
                    // Eight layers a move at most: 9 crates of 3 layers need more than 3 moves.
                    BadCase{"MoreCratesThanTheMovesCouldBreak", R"({"moves": 3, "goals": {"crates": true}, "obstacles": [{"type": "crate", "layers": 3,
                        "cells": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0], [5, 0], [6, 0], [7, 0], [0, 1]]}]})", "more crate layers than the moves could break"},
                    BadCase{"AChainNoLineCanReach", R"({"moves": 5, "goals": {"chains": true}, "obstacles": [{"type": "chain", "cells": [[0, 0]]}],
                        "layout": [".#...", "#....", ".....", ".....", "....."]})", "a chain on a cell no line of three passes"},
                    BadCase{"AnIngredientWithNoWayOut", R"({"moves": 5, "goals": {"ingredients": 1}, "obstacles": [{"type": "ingredient", "cells": [[0, 0]]}],
                        "layout": [".....", ".....", ".....", ".....", "#...."]})", "an ingredient with no column to fall out of"},
                    BadCase{"IngredientsWithNoBottomRow", R"({"moves": 5, "goals": {"ingredients": 2},
                        "layout": [".....", ".....", ".....", ".....", "#####"]})", "an ingredient with no column to fall out of"},
                    BadCase{"MoreIngredientsOnTheBoardThanTheGoal", R"({"moves": 5, "goals": {"ingredients": 1}, "obstacles": [{"type": "ingredient", "cells": [[0, 0], [1, 0]]}]})", "more ingredients"},
                    BadCase{"NoLineOfThree", R"({"moves": 5, "goals": {"score": 10},
                        "layout": [".#.#.", "#.#.#", ".#.#.", "#.#.#", ".#.#."]})", "no three cells in a line"}),
    [](const testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST(LevelData, ObstaclesAndTheirGoalsReadIntoTheBoard) {
  // The second crate entry names no layers, which must read as one layer.
  auto level = ParseLevel(R"({"moves": 20, "goals": {"crates": true, "chains": true, "ingredients": 3},
    "obstacles": [{"type": "crate", "layers": 3, "cells": [[1, 2], [2, 2]]}, {"type": "crate", "cells": [[0, 4]]},
                  {"type": "chain", "cells": [[4, 4]]}, {"type": "ingredient", "cells": [[3, 0]]}],
    "layout": [".....", ".....", ".....", ".....", "....."]})", "obstacles");
  ASSERT_TRUE(level);
  Board board = level->MakeBoard();
  EXPECT_EQ(board.Crate({1, 2}), 3);
  EXPECT_EQ(board.Crate({0, 4}), 1);
  // Layers are counted, not crates: two crates of 3 and one of 1 make 7.
  EXPECT_EQ(board.CratesLeft(), 7);
  EXPECT_TRUE(board.Chained({4, 4}));
  EXPECT_TRUE(board.Get({3, 0}).ingredient());
  // One starts on the board, two drop in later, one at a time.
  EXPECT_EQ(board.ingredientsToCome(), 2);
  EXPECT_EQ(board.ingredientsAtOnce(), 1);
  // The run takes its starting counts from the board. Ingredients count whether they lie on it or
  // are still to drop, so 1 + 2 gives the 3 of the goal.
  LevelRun run(*level, board);
  EXPECT_EQ(run.cratesLeft(), 7);
  EXPECT_EQ(run.chainsLeft(), 1);
  EXPECT_EQ(run.IngredientsLeft(), 3);
}

// Builds a cascade step by hand for LevelRun::CountStep. Every piece sits at (0, 0) and the melted
// cells are all the same default cell, because these tests depend only on how many entries there
// are and on the pieces' colour and special. One entry in iceMelted stands for one layer, not for
// a whole cell cleared.
CascadeStep StepClearing(std::vector<Piece> pieces, int score, int iceMelted = 0) {
  CascadeStep step;
  for (Piece p : pieces) step.cleared.push_back({{0, 0}, p});
  step.score = score;
  step.iceMelted.assign(static_cast<size_t>(iceMelted), Cell{});
  return step;
}

// Three goals close at different steps. The first step passes 500 points, takes the collect goal
// from 3 to 1 and the ice from 2 to 1. The second melts the last ice, and the third brings the
// last piece.
TEST(Goals, ALevelIsWonWhenEveryGoalIsMet) {
  LevelData level = *ParseLevel(kGood, "good");
  LevelRun run(level, level.MakeBoard());
  EXPECT_EQ(run.iceLeft(), 2);
  run.CountStep(StepClearing({{1, Special::None}, {1, Special::None}}, 600, 1));
  EXPECT_FALSE(run.GoalsMet());
  EXPECT_EQ(run.CollectLeft(0), 1);
  // A special of the colour does not count as a piece collected.
  run.CountStep(StepClearing({{1, Special::LineH}}, 0, 1));
  // Score and ice are both met by now, so only the uncounted special can be holding the win back.
  EXPECT_FALSE(run.GoalsMet());
  run.CountStep(StepClearing({{1, Special::None}}, 0));
  EXPECT_TRUE(run.GoalsMet());
  EXPECT_EQ(run.CollectLeft(0), 0);
}

// The same step is counted twice. Each entry in cratesHit takes one layer, so the single crate
// goes 2, 1, 0, while the ingredients go 2, 1, 0 beside it. After the first count the chain goal
// is already met, and the level must still not be won.
TEST(Goals, CratesChainsAndIngredientsCountTowardsTheirGoals) {
  LevelData level = *ParseLevel(R"({"moves": 20, "goals": {"crates": true, "chains": true, "ingredients": 2},
    "obstacles": [{"type": "crate", "layers": 2, "cells": [[1, 2]]}, {"type": "chain", "cells": [[4, 4]]}]})", "o");
  LevelRun run(level, level.MakeBoard());
  CascadeStep step;
  step.cratesHit = {{1, 2}};
  step.chainsBroken = {{4, 4}};
  step.ingredientsOut = {{0, 7}};
  run.CountStep(step);
  EXPECT_EQ(run.cratesLeft(), 1);
  EXPECT_EQ(run.chainsLeft(), 0);
  EXPECT_EQ(run.IngredientsLeft(), 1);
  EXPECT_FALSE(run.GoalsMet());
  // The level has one chain and it is already broken, so the repeated step must not report it
  // again.
  step.chainsBroken.clear();
  run.CountStep(step);
  EXPECT_EQ(run.cratesLeft(), 0);
  EXPECT_EQ(run.IngredientsLeft(), 0);
  EXPECT_TRUE(run.GoalsMet());
}

// Being out of moves must not stick: it follows the moves left, so a purchase after the tenth move
// lets the same run go on with exactly the 5 bought.
TEST(Goals, MovesRunOutAndBoughtMovesCount) {
  LevelData level = *ParseLevel(kGood, "good");
  LevelRun run(level, level.MakeBoard());
  for (int i = 0; i < 10; ++i) run.UseMove();
  EXPECT_TRUE(run.OutOfMoves());
  run.AddMoves(5);
  EXPECT_FALSE(run.OutOfMoves());
  EXPECT_EQ(run.movesLeft(), 5);
}

// A threshold counts as reached when the score equals it: 499 earns nothing and 500 the first
// star, while 1499 stays at two. Scores far past the last threshold still give three.
TEST(Stars, AScoreEarnsTheStarsOfTheThresholdsItReaches) {
  const int thresholds[3] = {500, 900, 1500};
  EXPECT_EQ(StarsFor(0, thresholds), 0);
  EXPECT_EQ(StarsFor(499, thresholds), 0);
  EXPECT_EQ(StarsFor(500, thresholds), 1);
  EXPECT_EQ(StarsFor(1499, thresholds), 2);
  EXPECT_EQ(StarsFor(99999, thresholds), 3);
}

// The 40 points are far below the first threshold of 5000, so the one star can come only from the
// goals being met.
TEST(Stars, AWonLevelEarnsAtLeastOneStarAndItsMovesLeftAsPoints) {
  LevelData level = *ParseLevel(R"({"moves": 10, "goals": {"collect": [{"color": 0, "count": 1}]}, "stars": [5000, 6000, 7000]})", "l");
  LevelRun run(level, level.MakeBoard());
  run.CountStep(StepClearing({{0, Special::None}}, 40));
  run.UseMove();
  ASSERT_TRUE(run.GoalsMet());
  // Read before the award, which raises the score and could otherwise be what earned the star.
  EXPECT_EQ(run.Stars(), 1);
  // The award returns the points and also adds them to the score. One of ten moves was used, so
  // nine are paid.
  EXPECT_EQ(run.AwardMovesLeft(), 9 * kPointsPerMoveLeft);
  EXPECT_EQ(run.score(), 40 + 9 * kPointsPerMoveLeft);
}

class Progress : public EngineTest {};

// Stored values are held to the range 0 to 3 on reading, so 7 reads as 3 and -2 as 0.
TEST_F(Progress, StoredStarsOutOfRangeReadClampedWithALoggedError) {
  LogCapture log;
  PlayerPrefs::SetInt("level_stars_4", 7);
  EXPECT_EQ(StoredStars(4), 3);
  EXPECT_TRUE(log.ContainsError("level_stars_4 holds 7"));
  PlayerPrefs::SetInt("level_stars_5", -2);
  EXPECT_EQ(StoredStars(5), 0);
}

// RecordStars returns true for a new best and false for a poorer result, which leaves the stored 2
// alone. A stored 99 counts as 3 when compared, so recording 1 is no improvement, yet the key must
// still be rewritten with 3 or the bad value would stay.
TEST_F(Progress, RecordingStarsKeepsTheBestAndReplacesABadValue) {
  EXPECT_TRUE(RecordStars(1, 2));
  EXPECT_FALSE(RecordStars(1, 1));
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1"), 2);
  PlayerPrefs::SetInt("level_stars_2", 99);
  RecordStars(2, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_2"), 3);
}

// The next level only moves forward: passing 1 and then 2 makes it 3, and passing 1 again would
// give 2, which is ignored. Levels are open up to and including the next one.
TEST_F(Progress, WinningAnEarlierLevelAgainNeverMovesTheNextLevelBack) {
  AdvancePast(1);
  EXPECT_EQ(NextLevel(), 2);
  AdvancePast(2);
  AdvancePast(1);
  EXPECT_EQ(NextLevel(), 3);
  EXPECT_TRUE(IsUnlocked(3));
  EXPECT_FALSE(IsUnlocked(4));
}

// Each case starts its count at second 1000 with a maximum of 5. Whole periods become lives and
// the remainder is kept: 2 lives after two periods and 60 seconds become 4, with 60 seconds
// already served towards the next. Ten periods on 3 lives stop at 5, and a full stock has nothing
// to wait for, hence 0.
TEST(LivesClock, OneLifeComesBackPerHalfHourUpToTheMaximum) {
  struct Case {
    int lives;
    int64_t elapsed;
    int expectLives;
    int expectNext;
  };
  const Case cases[] = {
      {0, 0, 0, kSecondsPerLife},
      {0, kSecondsPerLife - 1, 0, 1},
      {0, kSecondsPerLife, 1, kSecondsPerLife},
      {2, 2 * kSecondsPerLife + 60, 4, kSecondsPerLife - 60},
      {3, 10 * kSecondsPerLife, 5, 0},
      {5, 99, 5, 0},
  };
  for (const Case& c : cases) {
    // The wait is asked of the regenerated state at the same moment. The original state would
    // still hold the old start of the count.
    LivesState s = RegenerateLives({c.lives, 1000}, 1000 + c.elapsed, 5);
    EXPECT_EQ(s.lives, c.expectLives) << c.lives << " after " << c.elapsed;
    EXPECT_EQ(SecondsToNextLife(s, 1000 + c.elapsed, 5), c.expectNext) << c.lives << " after " << c.elapsed;
  }
}

// The count began at 5000 but the clock now says 1000. Left as it was, the player would wait 4000
// seconds before the period even began, so the start moves to the present and no life is given.
TEST(LivesClock, AClockSetBackRestartsTheCountInsteadOfWaiting) {
  LivesState s = RegenerateLives({1, 5000}, 1000, 5);
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(s.since, 1000);
}

// This fixture has the same name as the class under test and hides it inside the tests, which is
// why they write puzzlematch::Lives in full.
class Lives : public EngineTest {
 protected:
  // The clock is fixed in the constructor, before any test body runs, so no real time slips in
  // between two reads.
  Lives() {
    engine.clock().SetFixed(*LocalDateTime::ParseDate("2026-03-07"));
  }
  void Advance(double seconds) { engine.clock().Advance(seconds); }
};

// Losing a life from a full stock starts the countdown at a whole period. After 600 seconds and
// then the rest of the period, exactly one life is back, 4 to 5.
TEST_F(Lives, ALostLevelCostsALifeAndTheCountdownSurvivesARestart) {
  PlayerPrefs::SetInt(kLivesKey, 5);
  puzzlematch::Lives::LoseOne();
  EXPECT_EQ(PlayerPrefs::GetInt(kLivesKey), 4);
  EXPECT_EQ(puzzlematch::Lives::SecondsToNext(), kSecondsPerLife);
  Advance(600);
  EXPECT_EQ(puzzlematch::Lives::SecondsToNext(), kSecondsPerLife - 600);
  // What a restart keeps: the two preferences. A new read goes on from them.
  std::string since = PlayerPrefs::GetString(kRefillTimeKey);
  // Saving must leave the refill time as it is. A time stored anew here would restart the
  // countdown and make the life 600 seconds late.
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetString(kRefillTimeKey), since);
  Advance(kSecondsPerLife - 600);
  EXPECT_EQ(puzzlematch::Lives::Refresh(), 5);
}

TEST_F(Lives, AFullStockStoresNoNewTimeAsTheClockRuns) {
  // The time used to be stored anew every second while the stock was full: a write each time.
  PlayerPrefs::SetInt(kLivesKey, GlobalManager::kMaxLives);
  // This first refresh may store a time; only what happens after it is compared. The "(absent)"
  // fallback lets the comparison hold for a key that was never written, too.
  puzzlematch::Lives::Refresh();
  const std::string since = PlayerPrefs::GetString(kRefillTimeKey, "(absent)");
  Advance(90);
  EXPECT_EQ(puzzlematch::Lives::Refresh(), GlobalManager::kMaxLives);
  EXPECT_EQ(PlayerPrefs::GetString(kRefillTimeKey, "(absent)"), since);
  puzzlematch::Lives::LoseOne();
  // The 90 seconds spent with a full stock do not count towards the life lost after them.
  EXPECT_EQ(puzzlematch::Lives::SecondsToNext(), kSecondsPerLife);
}

// Tries both ends of the 64-bit range and a plain negative. None may give lives at once, each must
// restart the count from now, and a period later one life has to arrive, which shows that the
// count really runs again.
TEST_F(Lives, ARefillTimeOutOfRangeStartsTheCountAgainInsteadOfStoppingIt) {
  // The lowest 64-bit time used to overflow the count of periods and stop lives for good.
  for (const char* stored : {"-9223372036854775808", "9223372036854775807", "-1"}) {
    // Both keys are set again for each value, since the round before left 3 lives and a refill
    // time of its own, and the clock keeps moving on between rounds.
    PlayerPrefs::SetInt(kLivesKey, 2);
    PlayerPrefs::SetString(kRefillTimeKey, stored);
    EXPECT_EQ(puzzlematch::Lives::Refresh(), 2) << stored;
    EXPECT_EQ(puzzlematch::Lives::SecondsToNext(), kSecondsPerLife) << stored;
    Advance(kSecondsPerLife);
    EXPECT_EQ(puzzlematch::Lives::Refresh(), 3) << stored;
  }
}

// Taking a life from an empty stock changes nothing, so a negative count is never stored.
TEST_F(Lives, LivesNeverGoBelowZero) {
  PlayerPrefs::SetInt(kLivesKey, 0);
  puzzlematch::Lives::LoseOne();
  EXPECT_EQ(PlayerPrefs::GetInt(kLivesKey), 0);
}

// Text that is no number is treated like a time out of range: the lives stay at 2 and a whole
// period begins now, but here the error must be logged as well.
TEST_F(Lives, AGarbledRefillTimeIsLoggedAndTheCountStartsAgain) {
  LogCapture log;
  PlayerPrefs::SetInt(kLivesKey, 2);
  PlayerPrefs::SetString(kRefillTimeKey, "soon");
  EXPECT_EQ(puzzlematch::Lives::Refresh(), 2);
  EXPECT_TRUE(log.ContainsError("lives_refill_time is not a number"));
  EXPECT_EQ(puzzlematch::Lives::SecondsToNext(), kSecondsPerLife);
}

}  // namespace
}  // namespace mg::test
