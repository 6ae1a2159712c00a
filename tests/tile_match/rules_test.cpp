// The board rules without a screen: the cover test, where tiles sit, the deal in threes and
// what the tray does when a tile lands.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/tile_match/tile_match_fixture.h"
#include "tile_match/rules/miru_board_rules.h"

namespace mg::test {
namespace {

// Runs the rules as plain functions on stages drawn as text rows, where a # is a tile and the last
// row is y 0. The cover test works on grids built from a stage, the deal on the stage itself, and
// the tray rule on a bare list of colours. Seeded feeds the deal numbers from lo up to but not
// including hi, and an empty range gives lo, since the distribution needs its upper bound not
// below its lower. Copies of one draw share a generator, so they continue a single sequence. The
// deal tests check counts and order, not exact colours.
MiruRangeDraw Seeded(uint64_t seed) {
  auto rng = std::make_shared<std::mt19937_64>(seed);
  return [rng](int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(*rng); };
}

TEST(TileMatchRules, ASingleLayerLeavesEveryTileFree) {
  auto grids = BuildGrids(StageFromRows({{"###", "###"}}));
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) EXPECT_TRUE(IsTileFree(grids, 0, x, y)) << x << "," << y;
}

// The lower layer is a full 3 x 3, so the result depends on upper alone. x and y name the lower
// tile being asked about, and free is the expected answer for it.
struct CoverCase {
  const char* name;
  LayerRows upper;  // 3 x 3 above the tile at (1, 1), or at the given corner
  int x, y;
  bool free;
};

class CoverRule : public testing::TestWithParam<CoverCase> {};

TEST_P(CoverRule, OnlyTheFourDiagonalCellsAboveCount) {
  const CoverCase& c = GetParam();
  auto grids = BuildGrids(StageFromRows({{"###", "###", "###"}, c.upper}));
  EXPECT_EQ(IsTileFree(grids, 0, c.x, c.y), c.free);
}

// The first text row is y 2. In UpperLeftCovers the mark therefore sits at (0, 2), one step left
// and one up from the tile at (1, 1), and covers it. In EdgeTileIgnoresItsOwnColumnAbove the marks
// are at (0, 2) and (0, 0), straight above and below (0, 1), so that tile stays free.
INSTANTIATE_TEST_SUITE_P(
    TileMatchRules, CoverRule,
    testing::Values(CoverCase{"NothingAbove", {"...", "...", "..."}, 1, 1, true},
                    CoverCase{"SameCellAboveDoesNotCover", {"...", ".#.", "..."}, 1, 1, true},
                    CoverCase{"StraightNeighboursDoNotCover", {".#.", "#.#", ".#."}, 1, 1, true},
                    CoverCase{"UpperLeftCovers", {"#..", "...", "..."}, 1, 1, false},
                    CoverCase{"UpperRightCovers", {"..#", "...", "..."}, 1, 1, false},
                    CoverCase{"LowerLeftCovers", {"...", "...", "#.."}, 1, 1, false},
                    CoverCase{"LowerRightCovers", {"...", "...", "..#"}, 1, 1, false},
                    // Row 0 is the lowest row, so the tile at (0, 0) is the bottom-left one.
                    CoverCase{"CornerTileSeesOnlyItsInnerDiagonal", {"...", "...", "..."}, 0, 0, true},
                    CoverCase{"CornerTileCoveredFromInside", {"...", ".#.", "..."}, 0, 0, false},
                    CoverCase{"EdgeTileIgnoresItsOwnColumnAbove", {"#..", "...", "#.."}, 0, 1, true},
                    CoverCase{"EdgeTileCoveredByAnInnerDiagonal", {".#.", "...", "..."}, 0, 1, false},
                    CoverCase{"EdgeTileCoveredFromInside", {"...", ".#.", "..."}, 2, 0, false}),
    [](const testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

TEST(TileMatchRules, TheTopLayerIsAlwaysFree) {
  auto grids = BuildGrids(StageFromRows({{"###"}, {"###"}}));
  EXPECT_TRUE(IsTileFree(grids, 1, 1, 0));
}

TEST(TileMatchRules, ALayerLargerThanTheOneAboveIsNeverReadOutOfBounds) {
  // The format forbids it; a file that has it must still not make the test read past the grid.
  MiruStage stage = StageFromRows({{"#####", "#####", "#####"}, {"#"}});
  auto grids = BuildGrids(stage);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) (void)IsTileFree(grids, 0, x, y);
  // A cell outside the 1 x 1 grid reads as 0, the value of an empty cell, which is what lets the
  // cover test ask for diagonals past the edge.
  EXPECT_EQ(grids[1].At(7, 9), 0);
  EXPECT_FALSE(CheckStage(stage, 10).empty());
}

TEST(TileMatchRules, TilePositionsOfASevenByEightLayer) {
  // Neighbouring cells are 60 apart on both axes: -150 + 6 * 60 = 210 and -225 + 7 * 60 = 195.
  MiruCellPos first = TilePosition(0, 0, 7, 8);
  MiruCellPos last = TilePosition(6, 7, 7, 8);
  EXPECT_EQ(first.x, -150);
  EXPECT_EQ(first.y, -225);
  EXPECT_EQ(last.x, 210);
  EXPECT_EQ(last.y, 195);
}

// The colour's enum value is the index, so each dealt type must lie below kMiruTypeCount. The
// braces start the counts at zero.
std::array<int, kMiruTypeCount> CountColours(const std::vector<MiruDealtTile>& tiles) {
  std::array<int, kMiruTypeCount> n{};
  for (const MiruDealtTile& t : tiles) ++n[static_cast<size_t>(t.type)];
  return n;
}

TEST(TileMatchRules, ThirtyTilesAreDealtTenTriples) {
  MiruStage stage = StageFromRows({{"######", "######", "######", "######", "######"}});
  ASSERT_EQ(CountTiles(stage), 30);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    EXPECT_EQ(GenerateBlocks(30, Seeded(seed)).size(), 30u);
    auto tiles = DealStage(stage, Seeded(seed));
    ASSERT_EQ(tiles.size(), 30u);
    // One colour may get several triples, so the count is tested as a multiple of 3 and not as
    // exactly 3.
    for (int n : CountColours(tiles)) EXPECT_EQ(n % 3, 0) << "seed " << seed;
  }
}

TEST(TileMatchRules, ThirtyOneTilesLeaveAColourThatCannotBeCleared) {
  MiruStage stage = StageFromRows({{"#######", "######", "######", "######", "######"}});
  ASSERT_EQ(CountTiles(stage), 31);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // 31 is rounded up to 11 triples, 33 blocks, of which two find no cell. If both are of one
    // colour, that colour is left with a remainder of 1 and odd is 1. If they differ, two colours
    // have a remainder of 2 each and odd is 2.
    EXPECT_EQ(GenerateBlocks(31, Seeded(seed)).size(), 33u);
    auto tiles = DealStage(stage, Seeded(seed));
    ASSERT_EQ(tiles.size(), 31u);
    int odd = 0;
    for (int n : CountColours(tiles)) odd += n % 3 != 0 ? 1 : 0;
    EXPECT_GE(odd, 1) << "seed " << seed;
    EXPECT_LE(odd, 2) << "seed " << seed;
  }
}

TEST(TileMatchRules, TheDealFollowsTheFileOrder) {
  MiruStage stage = StageFromRows({{"#.#", "..."}, {"...", ".#."}});
  auto tiles = DealStage(stage, Seeded(3));
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0].id, 1);
  EXPECT_EQ(tiles[0].x, 0);
  // The tile is in the first of two text rows, hence y 1. The id counts layers from 1 while the
  // layer field counts from 0.
  EXPECT_EQ(tiles[0].y, 1);
  EXPECT_EQ(tiles[1].x, 2);
  EXPECT_EQ(tiles[2].id, 2);
  EXPECT_EQ(tiles[2].layer, 1);
  EXPECT_EQ(tiles[2].y, 0);
}

using enum MiruType;

// vanished holds indices into tray as it stood at the landing, in ascending order, because the
// vectors are compared element by element.
struct TrayCase {
  const char* name;
  std::vector<MiruType> tray;  // the landed tile last
  bool boardEmpty;
  std::vector<int> vanished;
  bool lost, won;
};

class TrayRule : public testing::TestWithParam<TrayCase> {};

TEST_P(TrayRule, ResolvesTheLanding) {
  const TrayCase& c = GetParam();
  MiruTrayOutcome out = ResolveTray(c.tray, c.boardEmpty);
  EXPECT_EQ(out.vanished, c.vanished);
  EXPECT_EQ(out.lost, c.lost);
  EXPECT_EQ(out.won, c.won);
}

// Matching goes before the loss: a sixth tile that completes a triple keeps the stage alive. A win
// needs an empty board, not an empty tray, so five unmatched tiles still win.
INSTANTIATE_TEST_SUITE_P(
    TileMatchRules, TrayRule,
    testing::Values(
        TrayCase{"ThirdRedVanishesWhereverTheOthersSit", {red, red, blue, blue, green, red}, false, {0, 1, 5}, false, false},
        TrayCase{"SixthUnmatchedTileLoses", {red, yellow, green, blue, orange, purple}, false, {}, true, false},
        TrayCase{"FiveUnmatchedTilesStillPlay", {red, yellow, green, blue, orange}, false, {}, false, false},
        TrayCase{"LastTileCompletesATripleAndWins", {blue, blue, blue}, true, {0, 1, 2}, false, true},
        TrayCase{"LastTileWithFiveUnmatchedStillWins", {red, yellow, green, blue, orange}, true, {}, false, true},
        TrayCase{"ATripleOnTheSixthTileSavesTheStage", {red, red, blue, green, orange, red}, false, {0, 1, 5}, false, false}),
    [](const testing::TestParamInfo<TrayCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
