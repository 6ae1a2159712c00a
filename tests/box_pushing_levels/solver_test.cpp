/*
 * Small levels drawn as text are turned into a Board and solved, and the answer is checked in
 * independent ways. Fixtures state the expected status and fewest pushes, and the returned moves
 * are replayed on the level to confirm that they are legal and finish it. The last test takes its
 * expected values from a search that runs backwards from the solved position, so solver and pull
 * search check each other.
 */
#include "box_pushing/solver/solver.h"

#include <gtest/gtest.h>

#include "box_pushing_levels/ascii_level.h"
#include "box_pushing_levels/replay.h"
#include "box_pushing_levels/reverse_search.h"

namespace mg::boxlevels {
namespace {

using testing::AsciiLevel;

// The state limit is a parameter so that one test can make the search give up early. A build
// failure is reported with EXPECT because gtest's ASSERT macros need a function returning void.
Solution SolveLevel(const LevelData& level, int maxStates = 100000) {
  Board board;
  std::string error;
  EXPECT_TRUE(Board::Build(level, board, error)) << error;
  SolveLimits limits;
  limits.maxStates = maxStates;
  return Solve(board, limits);
}

// With five rows AsciiLevel gives the top row y = 7 - 2 + 5 - 1 = 9, so the target is at y 8, the
// box at 7 and the player at 6. One push upwards therefore raises y by one.
TEST(Solver, UpIsTheNextRowAboveOnScreen) {
  LevelData level = AsciiLevel({"###", "#.#", "#$#", "#@#", "###"});
  Solution solution = SolveLevel(level);
  ASSERT_EQ(solution.status, SolveStatus::Solved);
  EXPECT_EQ(solution.moves, "U");
  EXPECT_EQ(level.targets[0].y, level.boxes[0].y + 1);
}

struct Fixture {
  const char* name;
  std::vector<std::string> rows;
  SolveStatus status;
  // Read only for solved cases; the 0 in the unsolvable ones is a filler.
  int pushes;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const Fixture& c, std::ostream* os) { *os << c.name; }
};

class SolverFixtures : public ::testing::TestWithParam<Fixture> {};

TEST_P(SolverFixtures, FindsTheFewestPushesOrProvesThereAreNone) {
  const Fixture& fixture = GetParam();
  LevelData level = AsciiLevel(fixture.rows);
  Solution solution = SolveLevel(level);
  // Fatal, because the checks below use the moves, which have a meaning only for a solved level.
  ASSERT_EQ(solution.status, fixture.status) << StatusName(solution.status);
  if (fixture.status != SolveStatus::Solved) return;
  EXPECT_EQ(solution.pushes, fixture.pushes);
  ReplayResult replay = Replay(level, solution.moves);
  EXPECT_TRUE(replay.valid) << replay.error;
  EXPECT_TRUE(replay.solved);
  // The replay counts pushes by itself, so a solver whose reported total disagrees with its own
  // moves is caught.
  EXPECT_EQ(replay.pushes, fixture.pushes);
}

// Only pushes count, not steps: in WalkAroundFirst the player circles to the left of the box for
// free, then pushes it from column 2 to 5, which makes 3. TwoBoxesTakeTurns needs 2 + 1 pushes for
// the left box and 1 + 1 for the right one, so 5. In BoxesPinEachOther the walls below rule out
// vertical pushes and each box blocks the other sideways.
INSTANTIATE_TEST_SUITE_P(
    Small, SolverFixtures,
    ::testing::Values(
        Fixture{"OnePush", {"#####", "#@$.#", "#####"}, SolveStatus::Solved, 1},
        Fixture{"WalkAroundFirst", {"#######", "#     #", "# $ @.#", "#######"}, SolveStatus::Solved, 3},
        Fixture{"AlreadySolved", {"#####", "#@* #", "#####"}, SolveStatus::Solved, 0},
        Fixture{"TwoBoxesTakeTurns", {"#######", "#.   .#", "#  $$ #", "#  @  #", "#######"}, SolveStatus::Solved, 5},
        Fixture{"BoxInCorner", {"#####", "#$ .#", "#@  #", "#####"}, SolveStatus::Unsolvable, 0},
        Fixture{"BoxAlongAWallWithoutTarget", {"######", "#  $ #", "#  . #", "#@   #", "######"}, SolveStatus::Unsolvable, 0},
        Fixture{"TwoBoxesInARow", {"#######", "#@$$..#", "#######"}, SolveStatus::Unsolvable, 0},
        Fixture{"BoxesPinEachOther", {"######", "#    #", "# $$ #", "# ## #", "#.. @#", "######"}, SolveStatus::Unsolvable, 0}),
    [](const ::testing::TestParamInfo<Fixture>& param) { return std::string(param.param.name); });

TEST(Solver, StopsAtTheStateLimit) {
  LevelData level = AsciiLevel({"#######", "#.   .#", "#  $$ #", "#  @  #", "#######"});
  // The same level is solved in 5 pushes above. Running out of states must be told apart from a
  // proof that no solution exists.
  EXPECT_EQ(SolveLevel(level, 2).status, SolveStatus::LimitReached);
}

// A state of more than 7 boxes, or of a board with more than 255 floor cells, does not fit the
// one-word packing; such boards were refused as unsupported, and the hint called them unsolvable.
INSTANTIATE_TEST_SUITE_P(
    Large, SolverFixtures,
    ::testing::Values(
        Fixture{"EightBoxes",
                {"###########", "#@        #", "# $$$$$$$$#", "# ........#", "#         #", "###########"},
                SolveStatus::Solved, 8},
        Fixture{"ThreeHundredFloorCells",
                {"######################", "#@                   #", "#                    #", "#                    #",
                 "#                    #", "#                    #", "#                    #", "#      $   .         #",
                 "#                    #", "#                    #", "#                    #", "#                    #",
                 "#                    #", "#                    #", "#                    #", "#                    #",
                 "######################"},
                SolveStatus::Solved, 4},
        Fixture{"EightBoxesOnALargeBoard",
                {"######################", "#@                   #", "#                    #", "#  $ $ $ $ $ $ $ $   #",
                 "#  . . . . . . . .   #", "#                    #", "#                    #", "#                    #",
                 "#                    #", "#                    #", "#                    #", "#                    #",
                 "#                    #", "#                    #", "######################"},
                SolveStatus::Solved, 8},
        Fixture{"SpareTarget", {"######", "#@$ .#", "#   .#", "######"}, SolveStatus::Solved, 2},
        Fixture{"MoreBoxesThanTargets", {"#######", "#     #", "#@$$ .#", "#     #", "#######"}, SolveStatus::Unsolvable, 0}),
    [](const ::testing::TestParamInfo<Fixture>& param) { return std::string(param.param.name); });

// Every state met while pulling back from the solved position is solvable, in exactly as many
// pushes as pulls led to it: a pruning rule that is too eager or a wrong estimate shows here.
TEST(Solver, AgreesWithThePullSearchOnEveryDepth) {
  // Drawn without boxes: the three targets are what the pull search starts from, and the boxes are
  // filled in per state below.
  LevelData room = AsciiLevel({" #######", "##  .  #", "#  #   #", "# .  # #", "#   .  #", "#@ #   #", "########"});
  Board board;
  std::string error;
  ASSERT_TRUE(Board::Build(room, board, error)) << error;
  ReverseSearch search(board);
  search.Run(1 << 20);
  // Requires the search to have covered everything it can reach, rather than stopping at the cap
  // passed to Run.
  ASSERT_TRUE(search.Exhausted());
  const std::vector<ReverseNode>& nodes = search.Nodes();
  int checked = 0;
  // The stride spreads at most 60 samples over the whole list; 6000 nodes give a step of 101. The
  // + 1 keeps the step above zero when there are fewer than 60 nodes.
  for (size_t i = 0; i < nodes.size(); i += nodes.size() / 60 + 1) {
    std::vector<int> boxes;
    int area = 0;
    search.BoxesOf(static_cast<int>(i), boxes, area);
    LevelData level = room;
    // Walls and targets stay those of the room; only the boxes and the player are replaced, with
    // floor indices turned back into cells of the same board.
    level.boxes.clear();
    for (int f : boxes) level.boxes.push_back(board.CellOf(f));
    // One cell is enough to place the player, since walking within reach costs no pushes.
    level.roles = {board.CellOf(area)};
    Solution solution = SolveLevel(level);
    ASSERT_EQ(solution.status, SolveStatus::Solved) << "state " << i;
    // A larger count would mean the solver missed a shorter way, a smaller one that the pull
    // search gave too great a depth.
    EXPECT_EQ(solution.pushes, nodes[i].depth) << "state " << i;
    EXPECT_TRUE(Replay(level, solution.moves).solved) << "state " << i;
    ++checked;
  }
  // Keeps the test from passing on a search that found hardly any states.
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace mg::boxlevels
