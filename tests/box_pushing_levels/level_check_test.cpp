/*
 * Draws small levels as text and feeds them to CheckLevel, which returns an empty string for a
 * good level and otherwise a message about the broken rule. The frame tests then measure
 * FrameLevel's result for a given width to height ratio, where zero is the middle of the screen.
 */
#include "box_pushing_levels/level_check.h"

#include <gtest/gtest.h>

#include "box_pushing_levels/ascii_level.h"

namespace mg::boxlevels {
namespace {

using testing::AsciiLevel;

struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  const char* problem;  // part of the expected text, empty for a good level
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class LevelShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LevelShape, NamesTheFirstBrokenRule) {
  const ShapeCase& c = GetParam();
  std::string problem = CheckLevel(AsciiLevel(c.rows));
  // find with an empty string succeeds in any text, so the good case has to compare for equality
  // instead.
  if (std::string(c.problem).empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// A drawing should break just the rule it is named for. BoxOnTarget, for instance, has two boxes
// and two targets, so the count rule cannot be the one that answers.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelShape,
    ::testing::Values(
        ShapeCase{"Good", {"######", "#@$ .#", "######"}, ""},
        ShapeCase{"NoRole", {"######", "# $ .#", "######"}, "one role"},
        ShapeCase{"TwoRoles", {"######", "#@$@.#", "######"}, "one role, found 2"},
        ShapeCase{"MoreBoxesThanTargets", {"######", "#@$$.#", "######"}, "2 boxes but 1 targets"},
        ShapeCase{"BoxOnTarget", {"######", "#@*$.#", "######"}, "starts on a target"},
        ShapeCase{"OpenWall", {"######", "#@$ . ", "######"}, "walk off"},
        ShapeCase{"BoxOutsideTheRoom", {"######", "#@ .##$", "######"}, "outside"},
        ShapeCase{"StrayWall", {"######   #", "#@$ .#", "######"}, "detached"},
        ShapeCase{"TooWide", {"###########", "#@$      .#", "###########"}, "columns"},
        ShapeCase{"TooTall", {"###", "#.#", "# #", "# #", "# #", "# #", "# #", "# #", "# #", "# #", "# #", "# #", "#$#", "#@#", "###"}, "rows"}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

TEST(LevelFrame, AWideShortLevelFitsTheDefaultPortraitScreen) {
  // Nine columns is the widest the board's framing keeps on a 9:16 screen.
  LevelData level = AsciiLevel({"#########", "#@$    .#", "#########"});
  ScreenFrame frame = FrameLevel(level, 540.0f / 960.0f);
  EXPECT_EQ(frame.mapWidth, 9);
  EXPECT_EQ(frame.mapHeight, 3);
  EXPECT_GE(frame.left, -frame.halfWidth);
  EXPECT_LE(frame.right, frame.halfWidth);
  EXPECT_EQ(CheckLevel(level), "");
}

TEST(LevelFrame, RowsCentredOnRowSevenSitMidScreen) {
  for (int height : {6, 7}) {
    LevelData level;
    // Height 6 fills rows 4 to 9 and height 7 rows 4 to 10. Their middles lie half a row apart,
    // yet both must come out with top and bottom equally far from zero.
    int base = 7 - height / 2;
    for (int y = base; y < base + height; ++y) level.blocks.push_back(Cell{0, y});
    ScreenFrame frame = FrameLevel(level, 0.5625f);
    EXPECT_NEAR(frame.top + frame.bottom, 0.0f, 1e-4f) << height;
  }
}

}  // namespace
}  // namespace mg::boxlevels
