// Levels the game cannot play are refused when they are read, through the broken-level path:
// the player is told, the reason is logged, and no board is built.
#include <gtest/gtest.h>

#include <string>

#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_fixture.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"

namespace mg::pushbox {
namespace {

using test::AsciiLevelXml;
using test::PushBoxTest;

// Takes the column first but writes it as y, as the level files do: Unit(2, 1) gives x="1" y="2".
std::string Unit(int column, int row) {
  return "<unit x=\"" + std::to_string(row) + "\" y=\"" + std::to_string(column) + "\"/>";
}

// A closed 5 x 3 room with the role at (1,1), as XML sections to change one at a time.
struct Sections {
  // The corner walls fix the extent at 5 x 3, and those at (0,1) and (4,1) close the row that
  // holds the role, the box and the target.
  std::string blocks = Unit(0, 0) + Unit(4, 0) + Unit(0, 2) + Unit(4, 2) + Unit(0, 1) + Unit(4, 1);
  std::string roles = Unit(1, 1);
  // Between the role at (1,1) and the target at (3,1), so the unchanged room is won by one push to
  // the right.
  std::string boxs = Unit(2, 1);
  std::string targets = Unit(3, 1);
  std::string Xml() const {
    return "<level><blocks>" + blocks + "</blocks><roles>" + roles + "</roles><boxs>" + boxs + "</boxs><targets>" +
           targets + "</targets></level>";
  }
};

// Replaces the one section that field points to and keeps the defaults of the other three, so a
// case differs from the playable room in a single section.
Sections With(std::string Sections::*field, std::string value) {
  Sections s;
  s.*field = std::move(value);
  return s;
}

struct UnplayableCase {
  const char* name;
  std::string xml;
  const char* reason;  // a part of the logged reason
};

// The text is short and holds only two walls, so it is the span, not the file size, that gets it
// refused.
std::string Oversized() {
  // Walls at the two far corners of the cell range: the board would span 65536 x 65536 cells.
  return With(&Sections::blocks, Unit(0, 0) + Unit(65535, 65535)).Xml();
}

// The padding is an XML comment put before the closing tag, so the level itself stays playable.
// The x characters alone fill kMaxFileBytes, and the rest of the text goes past it.
std::string TooLargeFile() {
  std::string xml = Sections().Xml();
  return xml.insert(xml.size() - std::string("</level>").size(), "<!--" + std::string(LevelModel::kMaxFileBytes, 'x') + "-->");
}

class UnplayableLevel : public PushBoxTest, public testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableLevel, IsRefusedAsABrokenLevelWithItsReason) {
  WriteLevelText(1, GetParam().xml);
  // Must be in place before StartHost, which reads the level.
  LogCapture log;
  StartHost();
  EXPECT_TRUE(log.ContainsError(GetParam().reason)) << "logged reason missing: " << GetParam().reason;
  // A game object without a role does not count as a board, hence the two-part test.
  EXPECT_FALSE(Game() && Game()->role()) << "a board was built";
  MsgBox* box = host->msgBox.Get();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  // The player sees the same words for each case; the particular reason is looked for in the log.
  EXPECT_EQ(box->text->text, "关卡数据读取失败，请稍后重试。");
}

// The wide case is one column over the limit: 4 characters, 60 spaces and a wall make 65. A wall
// row on each side gives the 3 in the expected reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableLevel,
    testing::Values(
        UnplayableCase{"MoreBoxesThanTargets", AsciiLevelXml({"######", "#@$$.#", "######"}), "2 boxes but 1 targets"},
        UnplayableCase{"NoBox", AsciiLevelXml({"#####", "#@  #", "#####"}), "no box"},
        UnplayableCase{"TwoRoles", AsciiLevelXml({"######", "#@@$.#", "######"}), "2 roles, not one"},
        UnplayableCase{"RoleOnAWall", With(&Sections::roles, Unit(0, 1)).Xml(), "the role stands on a wall"},
        UnplayableCase{"BoxOnAWall", With(&Sections::boxs, Unit(4, 1)).Xml(), "a box stands on a wall"},
        UnplayableCase{"TargetOutsideTheWalls", With(&Sections::targets, Unit(9, 9)).Xml(), "a target lies on a wall or outside"},
        UnplayableCase{"BoxUnderTheRole", With(&Sections::boxs, Unit(1, 1)).Xml(), "a box stands under the role"},
        UnplayableCase{"WonBeforeTheFirstMove", AsciiLevelXml({"#####", "#@ *#", "#####"}), "every box starts on a target"},
        UnplayableCase{"OversizedBoard", Oversized(), "more than 64 x 64"},
        UnplayableCase{"WiderThanTheBound", AsciiLevelXml({std::string(65, '#'), "#@$." + std::string(60, ' ') + "#", std::string(65, '#')}),
                       "the walls span 65 x 3 cells"},
        UnplayableCase{"FileLargerThanTheBound", TooLargeFile(), "more than the 1048576 allowed"}),
    [](const testing::TestParamInfo<UnplayableCase>& p) { return std::string(p.param.name); });

TEST_F(PushBoxTest, TwoBoxesSharingACellAreRefusedEvenWhenTheCountsMatch) {
  Sections s;
  s.boxs = Unit(2, 1) + Unit(2, 1);
  // One target lies under the doubled box, so there are two boxes and two targets and a comparison
  // of counts finds nothing wrong. Only a check of the cells can refuse this level.
  s.targets = Unit(3, 1) + Unit(2, 1);
  WriteLevelText(1, s.Xml());
  LogCapture log;
  LevelModel lv(1);
  EXPECT_FALSE(lv.ok());
  EXPECT_TRUE(log.ContainsError("two boxes share a cell at 2_1"));
}

TEST_F(PushBoxTest, TheLargestAllowedBoardIsPlayable) {
  // Exactly at the limit: a wall, 62 spaces and a wall make 64, and there are 64 rows. The row
  // with the role must be as wide: 4 characters, 59 spaces and a wall.
  std::vector<std::string> rows(64, "#" + std::string(62, ' ') + "#");
  rows.front() = rows.back() = std::string(64, '#');
  rows[1] = "#@$." + std::string(59, ' ') + "#";
  WriteLevel(1, rows);
  LevelModel lv(1);
  EXPECT_TRUE(lv.ok()) << lv.error();
}

}  // namespace
}  // namespace mg::pushbox
