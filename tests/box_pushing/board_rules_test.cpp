/*
 * Checks the pushing rules as plain functions, with no engine running: small ASCII maps supply
 * walls and targets, and hand-written unit lists say where boxes and role stand. Move decisions
 * run from a table of cases, while box lookup, the pass check, stick directions, camera framing
 * and the sorter get direct tests. Unit lists need not match the boxes drawn in the map, so a test
 * can pose any position without playing up to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_pushing/board_rules.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/sort_tool.h"

namespace mg::pushbox {
namespace {

// Row 2:  #######
// Row 1:  #.@$ $#     role (2,1), boxes (3,1) and (5,1), a target at (1,1)
// Row 0:  #######
LevelModel Corridor() { return LevelModel(1, test::AsciiLevelXml({"#######", "#.@$ $#", "#######"})); }

// Every unit is at rest, with both cells equal. Boxes come first in the given order, so a position
// in `cells` is also the index a push reports; the role goes last and is always at (2,1).
std::vector<UnitView> Boxes(std::vector<Vec2i> cells) {
  std::vector<UnitView> v;
  for (Vec2i c : cells) v.push_back({EUnitType::BOX, c, c, false});
  v.push_back({EUnitType::ROLE, {2, 1}, {2, 1}, false});
  return v;
}

struct MoveCase {
  const char* name;
  std::vector<Vec2i> boxes;
  // Passed to DecideMove separately from the unit list, so PushIntoWall can start at (4,1) while
  // the list still has the role at (2,1).
  Vec2i start;
  EDir dir;
  MoveVerdict verdict;
  int boxIdx;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class DecideMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(DecideMoveTest, FollowsTheMoveAndPushRule) {
  const MoveCase& c = GetParam();
  LevelModel lv = Corridor();
  ASSERT_TRUE(lv.ok()) << lv.error();
  const MoveDecision d = DecideMove(lv, Boxes(c.boxes), c.start, c.dir);
  EXPECT_EQ(d.verdict, c.verdict);
  if (c.verdict == MoveVerdict::Push) {
    EXPECT_EQ(d.boxIdx, c.boxIdx);
  }
}

// PushIntoFreeCell goes from (2,1) into the box at (3,1), and (4,1) behind it is free; a second
// box at (4,1) turns the same move into a refusal. PushTheIndexedBox lists the far box first, so
// the answer must be 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideMoveTest,
    testing::Values(MoveCase{"PlainStepOntoTarget", {{3, 1}}, {2, 1}, EDir::LEFT, MoveVerdict::Step, -1},
                    MoveCase{"IntoWall", {{3, 1}}, {2, 1}, EDir::UP, MoveVerdict::Refuse, -1},
                    MoveCase{"PushIntoFreeCell", {{3, 1}}, {2, 1}, EDir::RIGHT, MoveVerdict::Push, 0},
                    MoveCase{"PushIntoBox", {{3, 1}, {4, 1}}, {2, 1}, EDir::RIGHT, MoveVerdict::Refuse, -1},
                    MoveCase{"PushIntoWall", {{5, 1}}, {4, 1}, EDir::RIGHT, MoveVerdict::Refuse, -1},
                    MoveCase{"PushTheIndexedBox", {{5, 1}, {3, 1}}, {2, 1}, EDir::RIGHT, MoveVerdict::Push, 1},
                    MoveCase{"NoneGoesNowhere", {{3, 1}}, {2, 1}, EDir::NONE, MoveVerdict::Refuse, -1},
                    MoveCase{"OffTheFileIsAWall", {}, {0, 0}, EDir::LEFT, MoveVerdict::Refuse, -1}),
    [](const testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

TEST(BoardRules, AMovingBoxHoldsBothCellsAndCannotBePushed) {
  LevelModel lv = Corridor();
  std::vector<UnitView> units = {{EUnitType::BOX, {3, 1}, {4, 1}, true}, {EUnitType::ROLE, {2, 1}, {2, 1}, false}};
  // Index 0 is a hit, so the result must keep it distinct from finding nothing.
  EXPECT_EQ(FindBox(units, {3, 1}), 0);
  EXPECT_EQ(FindBox(units, {4, 1}), 0);
  EXPECT_FALSE(FindBox(units, {2, 1}));  // the role is not a box
  EXPECT_EQ(DecideMove(lv, units, {2, 1}, EDir::RIGHT).verdict, MoveVerdict::Refuse);
  units[0].moving = false;
  units[0].toTile = {3, 1};
  EXPECT_FALSE(FindBox(units, {4, 1}));
}

TEST(BoardRules, PassNeedsEveryBoxOnATargetCell) {
  LevelModel lv(1, test::AsciiLevelXml({"#####", "#..$#", "#@$ #", "#####"}));
  ASSERT_TRUE(lv.ok());
  std::vector<UnitView> units = {{EUnitType::BOX, {1, 2}, {1, 2}, false}, {EUnitType::BOX, {2, 1}, {2, 1}, false},
                                 {EUnitType::ROLE, {1, 1}, {1, 1}, false}};
  EXPECT_FALSE(AllBoxesOnTargets(lv, units));
  // Only `tile` changes; `toTile` stays at (2,1), so for a box at rest the pass check goes by
  // `tile`.
  units[1].tile = {2, 2};
  EXPECT_TRUE(AllBoxesOnTargets(lv, units));
  // A box leaving a target still counts on the cell it leaves.
  units[1].moving = true;
  units[1].toTile = {3, 2};
  EXPECT_TRUE(AllBoxesOnTargets(lv, units));
  // With no boxes at all the level does not count as passed.
  EXPECT_FALSE(AllBoxesOnTargets(lv, {{EUnitType::ROLE, {1, 1}, {1, 1}, false}}));
}

struct StickCase {
  Vec2 value;
  EDir dir;
};

TEST(BoardRules, StickValueGivesADirectionWithTiesToTheVertical) {
  // The last two cases bracket the dead zone: 1e-4 still gives a direction, 1e-6 does not.
  const StickCase cases[] = {{{0.7f, 0.7f}, EDir::UP},  {{-0.8f, 0.3f}, EDir::LEFT}, {{0, 0}, EDir::NONE},
                             {{0.3f, -0.9f}, EDir::DOWN}, {{2, 1}, EDir::RIGHT},      {{-0.5f, -0.5f}, EDir::DOWN},
                             {{1e-4f, 0}, EDir::RIGHT}, {{1e-6f, 0}, EDir::NONE}};
  for (const StickCase& c : cases) EXPECT_EQ(DirFromStickValue(c.value), c.dir) << c.value.x << "," << c.value.y;
}

TEST(BoardRules, FramingFromTheWallExtent) {
  // Level 1 of the shipped set: walls over columns 0..6 and rows 5..9.
  const Framing f = FrameLevel({0, 5, 6, 9});
  // Columns 0..6 make a width of 7, so the size is about 3.8.
  EXPECT_NEAR(f.orthographicSize, 7 * 0.2857f + 1.8f, 1e-5f);
  EXPECT_NEAR(f.elementsOffset.x, 0.48f, 1e-6f);
  EXPECT_NEAR(f.elementsOffset.y, 0.24f - 3.6f, 1e-6f);  // odd height
  EXPECT_NEAR(f.mapContextX, -0.5f * f.orthographicSize, 1e-6f);
  EXPECT_NEAR(FrameLevel({2, 0, 5, 3}).elementsOffset.x, 0.48f * -1, 1e-6f);
  EXPECT_NEAR(FrameLevel({2, 0, 5, 3}).elementsOffset.y, 0.48f - 3.6f, 1e-6f);  // even height
  EXPECT_EQ(f.cameraOrthographicSize, f.orthographicSize);
  EXPECT_EQ(FrameLevel({0, 5, 6, 9}, 0.75f).cameraOrthographicSize, f.orthographicSize);  // wider: as at 9:16
}

TEST(SortTool, EqualKeysKeepInsertionOrderAscendingAndReverseDescending) {
  SortTool<char> sorter;
  sorter.AddItem(5, 'a');
  sorter.AddItem(3, 'b');
  sorter.AddItem(5, 'c');
  EXPECT_EQ(sorter.Sort(false), (std::vector<char>{'b', 'a', 'c'}));
  // Descending is the exact reverse of ascending, so 'c' comes before 'a' though both have key 5.
  EXPECT_EQ(sorter.Sort(true), (std::vector<char>{'c', 'a', 'b'}));
  SortTool<char> empty;
  EXPECT_TRUE(empty.Sort(true).empty());
}

}  // namespace
}  // namespace mg::pushbox
