// The falling-blocks rules that need no scene.
#include <gtest/gtest.h>

#include <set>

#include "falling_blocks/board_rules.h"
#include "falling_blocks/vector3_extension.h"

namespace mg::test {
namespace {

using namespace ELuoSiBlockRules;

// Tables of inputs and expected results pin down the pure rules of the board: rounding, the map's
// bounds, points, levels, full rows and drops. Halves go to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4, and values a hair off a whole number still reach it.
TEST(FallingBlocksRules, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-1.5f, -2}, {-0.5f, 0},
                        {2.49f, 2}, {2.51f, 3}, {2.9999998f, 3}, {-0.0000001f, 0}, {7, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
    Vec2 r = Vector3Extension::Round({c.in, c.in, 9});
    EXPECT_EQ(r, (Vec2{c.out, c.out})) << c.in;
  }
  // Positions one unit apart can land two cells apart when both lie on a half.
  EXPECT_EQ(CellOf({2.5f, 3.5f, 0}), (Vec2i{2, 4}));
}

TEST(FallingBlocksRules, MapHasWallsAndFloorButNoCeiling) {
  struct Case {
    Vec2 p;
    bool inside;
  };
  // Fractions are not rounded first: 9.9 is still inside, and -0.1 is already outside.
  const Case cases[] = {{{0, 0}, true},  {{9, 19}, true},  {{-1, 5}, false}, {{10, 5}, false},
                        {{5, -1}, false}, {{5, 40}, true}, {{9.9f, 0}, true}, {{-0.1f, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(IsInsideMap(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(FallingBlocksRules, LandingPointsAndLevels) {
  const std::pair<int, int> points[] = {{0, 20}, {1, 1000}, {2, 2000}, {3, 3000}, {4, 4000}};
  for (auto [rows, want] : points) EXPECT_EQ(LandingPoints(rows), want) << rows;

  struct Level {
    int score, step, level;
  };
  // The level is the whole part of score over step, so 8980 / 5000 gives 1. A step of zero or less
  // gives level 0 instead of a division.
  const Level levels[] = {{0, 5000, 0}, {4999, 5000, 0}, {8980, 5000, 1}, {4000, 1000, 4}, {12345, 0, 0}, {100, -5, 0}};
  for (const Level& l : levels) EXPECT_EQ(LevelForScore(l.score, l.step), l.level) << l.score << "/" << l.step;
}

TEST(FallingBlocksRules, FullRowsAndHowFarTheRestDrops) {
  std::set<int> full = {3, 5, 21};
  // Row 4 lacks its last column, so it must not be reported.
  auto occupied = [&](int column, int row) { return full.count(row) > 0 || (row == 4 && column < 9); };
  EXPECT_EQ(FindFullRows(occupied), (std::vector<int>{3, 5, 21}));

  const std::vector<int> cleared = {3, 5};
  // A row drops by the number of cleared rows below it: row 4 by one, row 6 by two. Rows from 20
  // up stay where they are.
  const std::pair<int, int> drops[] = {{0, 0}, {2, 0}, {4, 1}, {6, 2}, {19, 2}, {20, 0}, {21, 0}};
  for (auto [row, want] : drops) EXPECT_EQ(DropDistance(row, cleared), want) << row;
}

}  // namespace
}  // namespace mg::test
