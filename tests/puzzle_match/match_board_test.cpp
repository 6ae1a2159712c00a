// The board rules: which lines match, which specials they leave, what specials and their
// combinations clear, gravity and refill, cascades, the reshuffle and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "puzzle_match/match_board.h"
#include "runtime/rng.h"
#include "tests/puzzle_match/board_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

// Drops order and duplicates, so a plan is compared by the cells it covers and not by how the
// matcher lists them.
std::set<Cell> CellSet(const std::vector<Cell>& cells) { return {cells.begin(), cells.end()}; }

struct MatchCase {
  const char* name;
  std::vector<std::string> rows;
  // With 0 groups the test stops after the count, and the two fields below are not read.
  size_t groups;
  size_t cells;      // in the first group
  // Depends on shape as well as size: a straight run of five gives ColorBomb, while five cells in
  // an L, T or plus give Blast.
  Special creates;   // by the first group
};

// The table's cases run under the name Shapes/MatchDetection, so the plain TESTs below can use the
// same suite name without sharing this fixture.
class MatchDetection : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchDetection, FindsTheGroupAndTheSpecialItMakes) {
  const MatchCase& c = GetParam();
  std::vector<MatchGroup> groups = FindMatches(BoardOf(c.rows));
  ASSERT_EQ(groups.size(), c.groups);
  // groups[0] does not exist on a board without matches, so the cases that expect none end here.
  if (groups.empty()) return;
  EXPECT_EQ(groups[0].cells.size(), c.cells);
  EXPECT_EQ(groups[0].creates, c.creates);
}

// A crossing shape counts its shared cell once: the L has three cells down column 0 and three
// along row 2, 3 + 3 - 1 = 5. In TwoSeparateLines both groups have three cells and leave nothing,
// so the checks on groups[0] hold whichever group is listed first. A hole or a colour bomb between
// equal pieces ends the run: "aa#a" has only two neighbours in line.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchDetection,
    testing::Values(
        MatchCase{"NothingInLine", {"abab", "baba", "abab"}, 0, 0, Special::None},
        MatchCase{"ThreeAcross", {"aaab", "bcbc", "cbcb"}, 1, 3, Special::None},
        MatchCase{"ThreeDown", {"abc", "abc", "acb", "bca"}, 1, 3, Special::None},
        MatchCase{"FourAcrossMakesARowClearer", {"aaaab", "bcbcb", "cbcbc"}, 1, 4, Special::LineH},
        MatchCase{"FourDownMakesAColumnClearer", {"ab", "ac", "ab", "ac", "bc"}, 1, 4, Special::LineV},
        MatchCase{"FiveMakesAColourBomb", {"aaaaa", "bcbcb"}, 1, 5, Special::ColorBomb},
        MatchCase{"LShapeMakesABlast", {"abc", "abc", "aaa"}, 1, 5, Special::Blast},
        MatchCase{"TShapeMakesABlast", {"aaa", "bac", "cab"}, 1, 5, Special::Blast},
        MatchCase{"PlusShapeMakesABlast", {"bab", "aaa", "bab"}, 1, 5, Special::Blast},
        MatchCase{"TwoSeparateLines", {"aaab", "cbcb", "bbbc"}, 2, 3, Special::None},
        MatchCase{"HolesBreakALine", {"aa#a", "bcbc"}, 0, 0, Special::None},
        MatchCase{"ColourBombsDoNotLineUp", {"a*aa", "bcbc"}, 0, 0, Special::None}),
    [](const testing::TestParamInfo<MatchCase>& p) { return std::string(p.param.name); });

TEST(MatchDetection, OverlappingRunsOfOneColourJoinIntoOneGroup) {
  // A row of four and a column of three share a cell: one group of six, a blast where they meet.
  std::vector<MatchGroup> groups = FindMatches(BoardOf({"aaaa", "bcab", "cbac"}));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].cells.size(), 6u);
  EXPECT_TRUE(groups[0].crossing);
  // The row of four alone would leave a LineH; the crossing takes precedence.
  EXPECT_EQ(groups[0].creates, Special::Blast);
  EXPECT_EQ(groups[0].at, (Cell{2, 0}));
}

// The runs are aaa in row 0, ccc in row 1 and bbb down column 3. The b column touches the ends of
// both rows, yet only equal colours join.
TEST(MatchDetection, RunsOfTwoColoursThatTouchStayApart) {
  std::vector<MatchGroup> groups = FindMatches(BoardOf({"aaab", "cccb", "dadb"}));
  ASSERT_EQ(groups.size(), 3u);
  for (const MatchGroup& g : groups) EXPECT_EQ(g.cells.size(), 3u);
}

// The second argument lists the cells the player moved. A run of four has no crossing to fix the
// place, so the moved cell inside the run, here its right end, receives the special.
TEST(MatchDetection, TheSpecialAppearsWhereThePlayerMovedThePiece) {
  std::vector<MatchGroup> groups = FindMatches(BoardOf({"aaaa", "bcbc"}), {Cell{3, 0}});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].at, (Cell{3, 0}));
}

// The swap would turn row 0 into "baab", with at most two equal pieces in line anywhere. TrySwap
// has to undo it, so the picture taken before must still fit.
TEST(Swap, ASwapThatMatchesNothingSwingsBack) {
  Board board = BoardOf({"abab", "baba", "abab"});
  std::vector<std::string> before = Picture(board);
  SwapResult r = TrySwap(board, {0, 0}, {1, 0});
  EXPECT_EQ(r.kind, SwapKind::SwungBack);
  EXPECT_EQ(Picture(board), before);
}

// Two cells apart, diagonal, and a neighbour that is a hole: all three give Invalid, which differs
// from SwungBack, the result for a legal pair that matches nothing.
TEST(Swap, OnlyNeighboursSwap) {
  Board board = BoardOf({"abab", "baba", "abab"});
  EXPECT_EQ(TrySwap(board, {0, 0}, {2, 0}).kind, SwapKind::Invalid);
  EXPECT_EQ(TrySwap(board, {0, 0}, {1, 1}).kind, SwapKind::Invalid);
  Board holed = BoardOf({"a#ab", "baba"});
  EXPECT_EQ(TrySwap(holed, {0, 0}, {1, 0}).kind, SwapKind::Invalid);
}

// TrySwap leaves the pieces swapped but clears nothing: row 0 still reads "aaab" afterwards, and
// the match is only listed in the plan, which ApplyStep carries out.
TEST(Swap, AMatchingSwapStaysAndPlansItsMatch) {
  Board board = BoardOf({"aaba", "bcab", "cbca"});
  SwapResult r = TrySwap(board, {2, 0}, {3, 0});
  EXPECT_EQ(r.kind, SwapKind::Match);
  EXPECT_EQ(Picture(board)[0], "aaab");
  EXPECT_EQ(CellSet(r.plan.cells), (std::set<Cell>{{0, 0}, {1, 0}, {2, 0}}));
}

// Column 0 has four open cells and three pieces, column 1 has three open cells and two pieces, so
// one new piece enters each column.
TEST(Gravity, PiecesFallPastHolesAndNewOnesFillFromTheTop) {
  Board board = BoardOf({"ab", "c#", ".a", "d."});
  Rng rng(3);
  std::vector<Fall> falls;
  ApplyGravity(board, 4, rng, &falls);
  std::vector<std::string> rows = Picture(board);
  // Column 0: c falls onto d; column 1: b falls past the hole onto a, a falls to the bottom.
  EXPECT_EQ(rows[2][0], 'c');
  EXPECT_EQ(rows[3][0], 'd');
  EXPECT_EQ(rows[1][1], '#');
  EXPECT_EQ(rows[2][1], 'b');
  EXPECT_EQ(rows[3][1], 'a');
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_TRUE(board.IsHole({x, y}) || board.Get({x, y}).present());
  int entering = 0;
  for (const Fall& f : falls) {
    // Rows count downwards, so a fall must end at a higher y than it began. New pieces start above
    // the board, at a negative y, which is how they are told from pieces that were already there.
    EXPECT_GT(f.to.y, f.from.y);
    if (f.from.y < 0) ++entering;
  }
  EXPECT_EQ(entering, 2);
}

TEST(Specials, ALineClearerClearsItsWholeRowWhenMatched) {
  Board board = BoardOf({"bbbcd", "cdcdc", "dcdcd"});
  // Put changes the special but leaves the colour, so the b still counts in the run of three that
  // sets it off.
  Put(board, {0, 0}, Special::LineV);
  Rng rng(1);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  // b b b of row 0, plus column 0 of the vertical clearer.
  EXPECT_EQ(step.cleared.size(), 5u);
  ASSERT_EQ(step.fired.size(), 1u);
  EXPECT_EQ(step.fired[0].second, Special::LineV);
  // The fired special adds its own points on top of the five pieces. The chain passed in is 1, so
  // the sum is not multiplied.
  EXPECT_EQ(step.score, 5 * kPointsPerPiece + kPointsPerSpecial);
}

TEST(Specials, ABlastClearsTheThreeByThreeAroundIt) {
  Board board = BoardOf({"cdcdc", "dbbbd", "cdcdc"});
  Put(board, {2, 1}, Special::Blast);
  Rng rng(1);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  // The three matched b lie inside the square, columns 1 to 3 and rows 0 to 2, so they add nothing
  // to the nine.
  EXPECT_EQ(step.cleared.size(), 9u);
}

// The match only reaches the LineV at (0,0). Its column includes (0,2), where the LineH stands,
// and that one then clears row 2.
TEST(Specials, ASpecialSetOffByAnotherFiresToo) {
  Board board = BoardOf({"bbbcd", "cdcdc", "dcdcd"});
  Put(board, {0, 0}, Special::LineV);
  Put(board, {0, 2}, Special::LineH);
  Rng rng(1);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  EXPECT_EQ(step.fired.size(), 2u);
  // Row 0 (3 matched), column 0, row 2: 3 + 2 + 4 more of row 2.
  EXPECT_EQ(step.cleared.size(), 9u);
}

// The a at (2,1) moves up into the gap of row 0 and completes "aaaa". The special must appear at
// (2,0), where that piece landed, and the step reports it in created.
TEST(Specials, FourInARowLeavesALineClearerWhereTheSwapLanded) {
  Board board = BoardOf({"aaba", "cdac", "dcdc"});
  std::vector<CascadeStep> steps = [&] {
    Rng rng(5);
    return PlaySwap(board, {2, 1}, {2, 0}, 4, rng);
  }();
  ASSERT_FALSE(steps.empty());
  ASSERT_EQ(steps[0].created.size(), 1u);
  EXPECT_EQ(steps[0].created[0].second.special, Special::LineH);
  EXPECT_EQ(steps[0].created[0].first, (Cell{2, 0}));
}

// The cell (3,2) lies at least two cells from each edge of the board, so even the five by five
// area around it is not cut off, and the counts are full areas.
struct ComboCase {
  const char* name;
  Special first, second;  // at (2,2) and (3,2) of a 7x7 board without matches
  size_t cleared;
};

class Combinations : public testing::TestWithParam<ComboCase> {};

// Each row is the one above shifted by one, so the colour depends on (x + y) mod 3 and no two
// neighbours are equal. Whatever a swap clears therefore comes from the specials put on the board.
Board Checker7() {
  return BoardOf({"abcabca", "bcabcab", "cabcabc", "abcabca", "bcabcab", "cabcabc", "abcabca"});
}

TEST_P(Combinations, SwappingTwoSpecialsClearsTheirCombinedArea) {
  const ComboCase& c = GetParam();
  Board board = Checker7();
  Put(board, {2, 2}, c.first);
  Put(board, {3, 2}, c.second);
  // Put would keep the letter's colour. A colour bomb carries kRainbow instead, so the whole piece
  // is replaced.
  if (c.first == Special::ColorBomb) board.Set({2, 2}, {kRainbow, Special::ColorBomb});
  if (c.second == Special::ColorBomb) board.Set({3, 2}, {kRainbow, Special::ColorBomb});
  SwapResult r = TrySwap(board, {2, 2}, {3, 2});
  // Two specials combine without any line of three; r.plan then holds the combined area.
  ASSERT_EQ(r.kind, SwapKind::Combination);
  Rng rng(2);
  CascadeStep step = ApplyStep(board, r.plan, 1, 3, rng);
  EXPECT_EQ(step.cleared.size(), c.cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Combinations,
    testing::Values(
        // Row and column through the landing cell: 7 + 7 - 1.
        ComboCase{"LineAndLineClearACross", Special::LineH, Special::LineV, 13},
        // Three rows and three columns: 21 + 21 - 9.
        ComboCase{"LineAndBlastClearThreeRowsAndColumns", Special::LineH, Special::Blast, 33},
        ComboCase{"BlastAndBlastClearFiveByFive", Special::Blast, Special::Blast, 25},
        ComboCase{"TwoColourBombsClearTheBoard", Special::ColorBomb, Special::ColorBomb, 49}),
    [](const testing::TestParamInfo<ComboCase>& p) { return std::string(p.param.name); });

TEST(Combinations, AColourBombSwappedWithAPieceClearsEveryPieceOfItsColour) {
  Board board = Checker7();
  board.Set({2, 2}, {kRainbow, Special::ColorBomb});
  // Read before the swap, while the piece is still at (3,2). Its colour is c, which stands on 16
  // cells of this board.
  int color = board.ColorOf({3, 2});
  int ofColor = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) ofColor += board.ColorOf({x, y}) == color ? 1 : 0;
  SwapResult r = TrySwap(board, {2, 2}, {3, 2});
  ASSERT_EQ(r.kind, SwapKind::Combination);
  Rng rng(2);
  CascadeStep step = ApplyStep(board, r.plan, 1, 3, rng);
  // The extra one is the bomb itself, which has no colour of its own and is not in the count: 16 +
  // 1 = 17.
  EXPECT_EQ(static_cast<int>(step.cleared.size()), ofColor + 1);
}

TEST(Combinations, AColourBombWithALineClearerTurnsItsColourIntoClearers) {
  Board board = Checker7();
  board.Set({2, 2}, {kRainbow, Special::ColorBomb});
  Put(board, {3, 2}, Special::LineH);
  SwapResult r = TrySwap(board, {2, 2}, {3, 2});
  Rng rng(2);
  CascadeStep step = ApplyStep(board, r.plan, 1, 3, rng);
  // Every piece of that colour goes off, and between them they reach every cell.
  EXPECT_GT(step.fired.size(), 10u);
  EXPECT_EQ(step.cleared.size(), 49u);
}

TEST(Cascades, FallingPiecesThatLineUpClearInTheNextStepWithAHigherChain) {
  // The column of b clears; the a above it drops between the two a of the bottom row.
  Board board = BoardOf({"cac", "dbd", "cbc", "aba"});
  Rng rng(11);
  std::vector<CascadeStep> steps = ResolveBoard(board, 3, rng);
  // New pieces come from the generator and may line up as well, so more than two steps are
  // allowed.
  ASSERT_GE(steps.size(), 2u);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].chain, static_cast<int>(i + 1));
  std::set<Cell> second;
  for (const Cleared& c : steps[1].cleared) second.insert(c.cell);
  // Only the three a of the bottom row are certain to clear. Other cells may clear in the same
  // step because of new pieces, so the test looks for these and does not compare whole sets.
  for (Cell c : {Cell{0, 3}, Cell{1, 3}, Cell{2, 3}}) EXPECT_TRUE(second.count(c));
  // The score is multiplied by the chain, which is 2 in the second step, so it must be even.
  EXPECT_EQ(steps[1].score % 2, 0);
  EXPECT_TRUE(FindMatches(board).empty());
}

TEST(Cascades, AResolvedBoardIsFullAndStill) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Rng rng(seed);
    Board board(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) board.Set({x, y}, {static_cast<int8_t>(rng.Range(0, 4)), Special::None});
    ResolveBoard(board, 4, rng);
    EXPECT_TRUE(FindMatches(board).empty());
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_TRUE(board.Get({x, y}).present());
  }
}

TEST(Hint, PointsAtAPlayableSwap) {
  Board board = BoardOf({"abab", "baba", "aaba"});
  auto hint = FindHint(board);
  ASSERT_TRUE(hint);
  // TrySwap changes the board it is given, so the hint is tried on a copy. Any playable pair
  // passes, since the test does not fix which one is found.
  Board copy = board;
  EXPECT_TRUE(TrySwap(copy, hint->first, hint->second).played());
}

TEST(Hint, NoneWhenNoSwapMatches) {
  EXPECT_FALSE(FindHint(BoardOf({"abab", "cdcd", "abab", "cdcd"})));
  EXPECT_FALSE(HasMove(BoardOf({"abab", "cdcd", "abab", "cdcd"})));
}

struct LineRoomCase {
  const char* name;
  std::vector<std::string> rows;  // '.' a cell, '#' a hole
  bool room;
};

class LineRoom : public testing::TestWithParam<LineRoomCase> {};

TEST_P(LineRoom, ALayoutHoldsAMoveOnlyWithALineOfThreeAndAFourthCellBesideIt) {
  EXPECT_EQ(CanMakeALine(BoardOf(GetParam().rows)), GetParam().room);
}

// In a strip of three a swap only exchanges pieces within the line, so it cannot complete one that
// was not there. The fourth cell supplies the missing piece: from the end of the line in
// StripOfFour, from beside its end in LOfFour, and from beside its middle in the column case.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LineRoom,
    testing::Values(LineRoomCase{"StripOfThree", {"#####", "#...#", "#####"}, false},
                    LineRoomCase{"StripOfFour", {"#####", "#....", "#####"}, true},
                    LineRoomCase{"LOfFour", {"#.###", "#...#", "#####"}, true},
                    LineRoomCase{"CheckerOfHoles", {".#.#.", "#.#.#", ".#.#.", "#.#.#"}, false},
                    LineRoomCase{"ColumnOfThreeWithANeighbour", {"#.#", "#..", "#.#"}, true},
                    LineRoomCase{"TwoByTwo", {"..#", "..#", "###"}, false}),
    [](const testing::TestParamInfo<LineRoomCase>& p) { return std::string(p.param.name); });

TEST(Reshuffle, ABoardWithoutMovesIsRearrangedIntoOneWithAMoveAndNoMatch) {
  Board board = BoardOf({"abcab", "bcabc", "cabca", "abcab", "bcabc"});
  ASSERT_FALSE(HasMove(board));
  Put(board, {0, 0}, Special::LineH);
  std::multiset<int> colorsBefore;
  // Specials are left out of the count, so 24 of the 25 pieces are compared. Equal multisets show
  // that Shuffle moves pieces about without recolouring them.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (board.Get({x, y}).special == Special::None) colorsBefore.insert(board.ColorOf({x, y}));
  Rng rng(9);
  Shuffle(board, 3, rng);
  EXPECT_TRUE(HasMove(board));
  EXPECT_TRUE(FindMatches(board).empty());
  // The special keeps its cell; only plain pieces change places.
  EXPECT_EQ(board.Get({0, 0}).special, Special::LineH);
  std::multiset<int> colorsAfter;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (board.Get({x, y}).special == Special::None) colorsAfter.insert(board.ColorOf({x, y}));
  EXPECT_EQ(colorsBefore, colorsAfter);
}

TEST(Fill, ANewBoardHasNoMatchAndAMove) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Rng rng(seed);
    Board board(8, 8);
    // Holes are set before FillBoard, since the absence of matches and the presence of a move must
    // hold for the final layout.
    board.SetHole({0, 0}, true);
    board.SetHole({7, 7}, true);
    FillBoard(board, 5, rng);
    EXPECT_TRUE(FindMatches(board).empty()) << seed;
    EXPECT_TRUE(HasMove(board)) << seed;
  }
}

// The iced cell lies under the middle a of the match. Two layers become one, and iceMelted has a
// single entry for that cell.
TEST(Ice, ClearingAPieceMeltsOneLayerUnderIt) {
  Board board = BoardOf({"aaab", "bcbc"});
  board.SetIce({1, 0}, 2);
  Rng rng(1);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 3, rng);
  EXPECT_EQ(board.Ice({1, 0}), 1);
  EXPECT_EQ(step.iceMelted.size(), 1u);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

using namespace puzzlematch;

// One resolution step of the board's own matches (a special placed first, where given).
struct ObstacleCase {
  const char* name;
  std::vector<std::string> rows;
  std::optional<std::pair<Cell, Special>> special;
  // Summed over the board: a crate "2" that is hit once counts as 1.
  int cratesLeft;      // layers
  int chainsLeft;
  // Pieces removed by the step. Broken crates, freed chained pieces and leaving ingredients are
  // not among them.
  size_t cleared;
  size_t ingredientsOut;
};

class ObstacleStep : public testing::TestWithParam<ObstacleCase> {};

TEST_P(ObstacleStep, ClearsBreakCratesAndChainsAndLetIngredientsOut) {
  const ObstacleCase& c = GetParam();
  Board board = BoardOf(c.rows);
  // The special goes on before FindMatches runs, and it keeps its piece's colour, so the match
  // beneath it still sets it off.
  if (c.special) Put(board, c.special->first, c.special->second);
  Rng rng(4);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  EXPECT_EQ(board.CratesLeft(), c.cratesLeft);
  EXPECT_EQ(board.ChainsLeft(), c.chainsLeft);
  EXPECT_EQ(step.cleared.size(), c.cleared);
  EXPECT_EQ(step.ingredientsOut.size(), c.ingredientsOut);
}

// Digits are crates with that many layers, capitals are chained pieces and i is an ingredient. A
// crate loses one layer per step even with matches on two sides: "b2b" between aaa and ccc keeps
// 1. In the blast case the square covers nine cells, but the chained C at (2,2) is only freed,
// which leaves 8 cleared, and the D at (4,1) is out of reach, which leaves one chain.
INSTANTIATE_TEST_SUITE_P(
    Steps, ObstacleStep,
    testing::Values(
        ObstacleCase{"AMatchBesideACrateBreaksALayer", {"aaab", "2cbc", "cbcb"}, std::nullopt, 1, 0, 3, 0},
        ObstacleCase{"TwoMatchesBesideACrateInOneStepBreakOneLayer", {"aaa", "b2b", "ccc"}, std::nullopt, 1, 0, 6, 0},
        ObstacleCase{"AMatchAwayFromACrateLeavesIt", {"aaabc", "cbcb1", "bcbcb"}, std::nullopt, 1, 0, 3, 0},
        ObstacleCase{"ALineClearerBreaksACrateInItsWay", {"bbbcd1", "cdcdcd"}, std::pair{Cell{0, 0}, Special::LineH}, 0, 0, 5, 0},
        ObstacleCase{"AMatchThroughAChainedPieceFreesItInsteadOfClearingIt", {"aAab", "bcbc"}, std::nullopt, 0, 0, 2, 0},
        ObstacleCase{"AChainedPieceBesideAMatchStaysChained", {"aaaB", "cbcb"}, std::nullopt, 0, 1, 3, 0},
        ObstacleCase{"ABlastFreesTheChainsItReaches", {"cdcdc", "dbbbD", "cdCdc"}, std::pair{Cell{2, 1}, Special::Blast}, 0, 1, 8, 0},
        ObstacleCase{"ASpecialDoesNotClearAnIngredient", {"bbbi", "cdcd"}, std::pair{Cell{0, 0}, Special::LineH}, 0, 0, 3, 0},
        ObstacleCase{"AnIngredientThatFallsToTheBottomRowLeaves", {"ic", "ad", "ac", "ad"}, std::nullopt, 0, 0, 3, 1},
        ObstacleCase{"AnIngredientAlreadyOnTheBottomRowLeavesWithTheNextStep", {"aaab", "cdci"}, std::nullopt, 0, 0, 3, 1}),
    [](const testing::TestParamInfo<ObstacleCase>& p) { return std::string(p.param.name); });

TEST(ObstacleStep, ObstaclesScoreAndIngredientsScoreMore) {
  Board board = BoardOf({"ic", "ad", "ac", "ad"});
  Rng rng(4);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  EXPECT_EQ(step.score, 3 * kPointsPerPiece + kPointsPerIngredient);
  Board crate = BoardOf({"aaab", "2cbc", "cbcb"});
  // Chain 2 doubles the crate's points together with those of the pieces.
  step = ApplyStep(crate, PlanFromMatches(FindMatches(crate)), 2, 4, rng);
  EXPECT_EQ(step.score, 2 * (3 * kPointsPerPiece + kPointsPerObstacle));
}

TEST(ObstacleStep, ALeavingIngredientFallsOffTheBoardAfterItsFallToTheBottom) {
  Board board = BoardOf({"ic", "ad", "ac", "ad"});
  Rng rng(4);
  CascadeStep step = ApplyStep(board, PlanFromMatches(FindMatches(board)), 1, 4, rng);
  // Returns the first fall that ends at the cell. Another piece may land at (0,3) once the
  // ingredient has left, so the first one is the one wanted.
  auto fallOf = [&](Cell to) {
    return std::find_if(step.falls.begin(), step.falls.end(), [&](const Fall& f) { return f.to == to; });
  };
  auto down = fallOf({0, 3});
  // Row 4 is one below the last row of this board: leaving is recorded as a second fall, from
  // (0,3) to (0,4).
  auto out = fallOf({0, 4});
  ASSERT_NE(down, step.falls.end());
  ASSERT_NE(out, step.falls.end());
  EXPECT_TRUE(down->piece.ingredient());
  EXPECT_EQ(out->from, (Cell{0, 3}));
  // The order in the list matters: the drop to the bottom must come before the exit, which starts
  // where that drop ended.
  EXPECT_LT(down, out);
  EXPECT_EQ(board.IngredientsOnBoard(), 0);
}

struct FrozenSwapCase {
  const char* name;
  std::vector<std::string> rows;
  Cell a, b;
  SwapKind kind;
};

class FrozenSwap : public testing::TestWithParam<FrozenSwapCase> {};

TEST_P(FrozenSwap, CratesAndChainedPiecesDoNotMove) {
  Board board = BoardOf(GetParam().rows);
  std::vector<std::string> before = Picture(board);
  EXPECT_EQ(TrySwap(board, GetParam().a, GetParam().b).kind, GetParam().kind);
  // A Match keeps its swap, so the picture would differ; only refused swaps are compared with the
  // board before.
  if (GetParam().kind == SwapKind::Invalid) {
    EXPECT_EQ(Picture(board), before);
  }
}

// An ingredient can be moved like a piece, but the swap needs the other piece to match: the a from
// (2,1) completes aaa in row 0. Next to a colour bomb it gives SwungBack and not Invalid, because
// the pair may move but nothing comes of it.
INSTANTIATE_TEST_SUITE_P(
    Swaps, FrozenSwap,
    testing::Values(
        // Swapping a with the chained b would line up the a: still refused.
        FrozenSwapCase{"AChainedPieceIsNotSwapped", {"aaBa", "cdcd"}, {2, 0}, {3, 0}, SwapKind::Invalid},
        FrozenSwapCase{"ACrateIsNotSwapped", {"aa1a", "cdcd"}, {2, 0}, {3, 0}, SwapKind::Invalid},
        FrozenSwapCase{"AnIngredientIsSwappedWhenThePieceItMeetsLinesUp", {"aaib", "cdac"}, {2, 0}, {2, 1}, SwapKind::Match},
        FrozenSwapCase{"AColourBombDoesNotCombineWithAnIngredient", {"*icd", "cdcd"}, {0, 0}, {1, 0}, SwapKind::SwungBack}),
    [](const testing::TestParamInfo<FrozenSwapCase>& p) { return std::string(p.param.name); });

TEST(ObstacleGravity, PiecesFallPastCratesAndChainedPiecesWhichStayPut) {
  // Column 0: b drops past the crate; column 1: c drops past the chained D.
  Board board = BoardOf({"bc", "1D", "..", "aa"});
  Rng rng(3);
  // The list of falls is optional, and null leaves it out. Row 0 is not checked below because it
  // is refilled with random pieces.
  ApplyGravity(board, 4, rng, nullptr);
  std::vector<std::string> rows = Picture(board);
  EXPECT_EQ(rows[1], "1D");
  EXPECT_EQ(rows[2], "bc");
  EXPECT_EQ(rows[3], "aa");
}

// Three ingredients are due with at most one on the board at a time, so one gravity pass brings in
// one and leaves two. Column 2 ends in a hole, which gives an ingredient no bottom cell to leave
// from. Several seeds are tried because the fill is random.
TEST(ObstacleGravity, IngredientsDropInOnlyWhereTheyCanFallOutAndNoMoreThanAtOnce) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Board board = BoardOf({"...", "...", "..#"});
    board.SetIngredientsToCome(3, 1);
    Rng rng(seed);
    ApplyGravity(board, 4, rng, nullptr);
    EXPECT_EQ(board.IngredientsOnBoard(), 1) << seed;
    EXPECT_EQ(board.ingredientsToCome(), 2) << seed;
    for (int y = 0; y < 3; ++y) EXPECT_FALSE(board.Get({2, y}).ingredient()) << "column 2 has no way out, seed " << seed;
  }
}

TEST(ObstacleHint, ASwapOfAChainedPieceIsNoMove) {
  // The only line a swap could make moves the chained a.
  Board board = BoardOf({"aaBA", "cdef", "efcd"});
  EXPECT_FALSE(HasMove(board));
  // The same letters without the chains: the swap of (2,0) and (3,0) now makes aaa, which shows
  // that the chains alone took the move away.
  Board free = BoardOf({"aaba", "cdef", "efcd"});
  EXPECT_TRUE(HasMove(free));
}

// The fixed cells limit what Shuffle can arrange, yet the result must still have a move and no
// match.
TEST(ObstacleShuffle, ChainedPiecesIngredientsAndCratesStayWhereTheyAre) {
  Board board = BoardOf({"Aibab", "bc2bc", "cabca", "abcab", "bcabc"});
  Rng rng(9);
  Shuffle(board, 3, rng);
  std::vector<std::string> rows = Picture(board);
  EXPECT_EQ(rows[0][0], 'A');
  EXPECT_EQ(rows[0][1], 'i');
  EXPECT_EQ(rows[1][2], '2');
  EXPECT_TRUE(FindMatches(board).empty());
  EXPECT_TRUE(HasMove(board));
}

TEST(ObstacleCascades, ABoardWithObstaclesResolvesToAStillFullBoard) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Rng rng(seed);
    Board board = BoardOf({"...1....", "..A..B..", "........", ".2....3.", "........", "...C....", "........", "........"});
    board.SetIngredientsToCome(2, 1);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (board.Open({x, y}) && !board.Get({x, y}).present()) board.Set({x, y}, {static_cast<int8_t>(rng.Range(0, 4)), Special::None});
    ResolveBoard(board, 4, rng);
    EXPECT_TRUE(FindMatches(board).empty()) << seed;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_TRUE(!board.Open({x, y}) || board.Get({x, y}).present()) << seed;
  }
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

using namespace puzzlematch;

// WouldPlay answers for a swap without changing the board, and TrySwap is the measure: both must
// agree on every neighbouring pair, or a hint could offer a swap that is refused.
TEST(WouldPlay, AgreesWithTheSwapOnEveryPairOfStillBoardsWithObstaclesAndSpecials) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Rng rng(seed);
    Board board = BoardOf({"..1.i..", ".A...B.", ".......", "..2....", "....C..", ".......", "i......"});
    FillBoard(board, 4, rng);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
        if (Piece p = board.Get({x, y}); !p.ingredient() && rng.Range(0, 8) == 0) Put(board, {x, y}, static_cast<Special>(rng.Range(1, 4)));
    // Placed by hand so that each board has a colour bomb, whatever the random draw gave.
    board.Set({3, 3}, {kRainbow, Special::ColorBomb});
    // The specials keep their colours and the bomb lines up with nothing, so the board must still
    // be still. A match already present would blur whether the swap made it.
    ASSERT_TRUE(FindMatches(board).empty());
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
        for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}}) {
          // A fresh copy for each try, since a played swap stays on the board and would spoil the
          // next comparison.
          Board tried = board;
          bool played = TrySwap(tried, {x, y}, b).played();
          EXPECT_EQ(WouldPlay(board, {x, y}, b), played) << "seed " << seed << " swap " << x << "," << y << " with " << b.x << "," << b.y;
        }
  }
}

}  // namespace
}  // namespace mg::test
