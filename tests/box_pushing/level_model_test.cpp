/*
 * Checks how LevelModel turns level XML into lists of units and a lookup by cell, and how it
 * reports text it cannot use. Given an id and a text, the constructor parses that text; given an
 * id alone, it reads the level's resource, and the tests that do so create an Engine first. A
 * failure shows in two places, the model's error() and a logged line, and the malformed cases look
 * at both. Expected units are written with the column before the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "box_pushing/define.h"
#include "box_pushing/level_model.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "util/temp_dir.h"

namespace mg::pushbox {
namespace {

// Wraps four section bodies into a complete document. An empty argument still leaves its section
// present, which is not the same as a missing section; the NoTargets case writes its text by hand
// for that reason.
std::string LevelXml(const std::string& blocks, const std::string& roles, const std::string& boxs,
                     const std::string& targets) {
  return "<?xml version=\"1.0\"?><level><blocks>" + blocks + "</blocks><roles>" + roles + "</roles><boxs>" + boxs +
         "</boxs><targets>" + targets + "</targets></level>";
}

TEST(LevelModel, AttributeYIsTheColumnAndXTheRow) {
  // No unit has equal x and y, so swapped axes would show in each of the four lists.
  LevelModel lv(3, LevelXml(R"(<unit x="0" y="1"/>)", R"(<unit x="4" y="3"/>)", R"(<unit x="2" y="5"/>)",
                            R"(<unit x="6" y="7"/>)"));
  ASSERT_TRUE(lv.ok()) << lv.error();
  EXPECT_EQ(lv.id, 3);
  ASSERT_EQ(lv.boxes.size(), 1u);
  EXPECT_EQ(lv.boxes[0], (AUnitVO{EUnitType::BOX, 5, 2}));
  EXPECT_EQ(lv.blocks[0], (AUnitVO{EUnitType::BLOCK, 1, 0}));
  EXPECT_EQ(lv.roles[0], (AUnitVO{EUnitType::ROLE, 3, 4}));
  EXPECT_EQ(lv.targets[0], (AUnitVO{EUnitType::TARGET, 7, 6}));
  EXPECT_TRUE(lv.IsBox(5, 2));
  // The same numbers the other way round must find nothing.
  EXPECT_FALSE(lv.IsBox(2, 5));
  EXPECT_TRUE(lv.IsBlock(1, 0));
  EXPECT_EQ(LevelModel::GetPosFlag(3, 5), "3_5");
  // Both sizes are still 0 after parsing, although a wall has been read.
  EXPECT_EQ(lv.mapWidth, 0);
  EXPECT_EQ(lv.mapHeight, 0);
}

TEST(LevelModel, BoxOrRoleOnATargetIsRecordedAsTarget) {
  LevelModel lv(1, LevelXml(R"(<unit x="0" y="0"/>)", R"(<unit x="3" y="3"/>)",
                            R"(<unit x="2" y="5"/><unit x="1" y="1"/>)",
                            R"(<unit x="2" y="5"/><unit x="3" y="3"/>)"));
  ASSERT_TRUE(lv.ok()) << lv.error();
  // The lookup keeps one unit per cell, and a target takes the place of the box at (5,2) and of
  // the role at (3,3). IsBox is therefore false on a box that starts on its target; the boxes list
  // is the place to find them all.
  EXPECT_EQ(lv.GetUnitVO(5, 2), (AUnitVO{EUnitType::TARGET, 5, 2}));
  EXPECT_TRUE(lv.IsTarget(3, 3));
  EXPECT_FALSE(lv.IsBox(5, 2));
  EXPECT_TRUE(lv.IsBox(1, 1));
  // Both lists keep the shared cell.
  EXPECT_EQ(lv.boxes[0], (AUnitVO{EUnitType::BOX, 5, 2}));
  EXPECT_EQ(lv.targets[0], (AUnitVO{EUnitType::TARGET, 5, 2}));
  // A cell with no unit gives an empty optional, not a default unit.
  EXPECT_FALSE(lv.GetUnitVO(9, 9).has_value());
}

TEST(LevelModel, SectionsKeepFileOrderAndIgnoreOtherContent) {
  // The extra attributes, the unknown wall element and the unknown extra section are skipped. The
  // boxs and targets sections may be empty but have to be there.
  LevelModel lv(2, R"(<level note="x"><blocks><unit x="1" y="2" z="9"/><wall/><unit x="0" y="0"/></blocks>
      <roles><unit x="4" y="4"/></roles><boxs/><targets/><extra/></level>)");
  ASSERT_TRUE(lv.ok()) << lv.error();
  ASSERT_EQ(lv.blocks.size(), 2u);
  EXPECT_EQ(lv.blocks[0], (AUnitVO{EUnitType::BLOCK, 2, 1}));
  // (2,1) stays ahead of (0,0), so the list is not sorted by cell.
  EXPECT_EQ(lv.blocks[1], (AUnitVO{EUnitType::BLOCK, 0, 0}));
  EXPECT_TRUE(lv.boxes.empty());
}

// The name also becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct MalformedCase {
  const char* name;
  std::string text;
  const char* reason;  // a part of the logged error
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class LevelModelMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(LevelModelMalformed, IsReportedNotCrashed) {
  LogCapture log;
  LevelModel lv(9, GetParam().text);
  EXPECT_FALSE(lv.ok());
  // Only a part of the reason is matched, which lets the words around it change. The logged line
  // must carry the id given above.
  EXPECT_NE(lv.error().find(GetParam().reason), std::string::npos) << lv.error();
  EXPECT_TRUE(log.ContainsError("pushbox: level 9"));
}

// A valid wall and a valid role, so that a case using them fails for the reason it names and not
// for lack of either.
const std::string kWall = R"(<unit x="0" y="0"/>)";
const std::string kRole = R"(<unit x="1" y="1"/>)";

// The coordinate cases mark the limits: -1 and 65536 lie just outside the range 0 to 65535, 0x3 is
// not plain decimal, and a missing y is refused, not read as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelModelMalformed,
    testing::Values(MalformedCase{"NotXml", "<level><blocks>", "not XML"},
                    MalformedCase{"Empty", "", "not XML"},
                    MalformedCase{"WrongRoot", "<stage/>", "no <level> root"},
                    MalformedCase{"NoTargets", "<level><blocks>" + kWall + "</blocks><roles>" + kRole +
                                                   "</roles><boxs/></level>",
                                  "<targets> is missing"},
                    MalformedCase{"NoWall", LevelXml("", kRole, "", ""), "no wall"},
                    MalformedCase{"NoRole", LevelXml(kWall, "", "", ""), "no role"},
                    MalformedCase{"Negative", LevelXml(R"(<unit x="-1" y="0"/>)", kRole, "", ""), "valid x/y"},
                    MalformedCase{"TooLarge", LevelXml(R"(<unit x="65536" y="0"/>)", kRole, "", ""), "valid x/y"},
                    MalformedCase{"MissingY", LevelXml(R"(<unit x="2"/>)", kRole, "", ""), "valid x/y"},
                    MalformedCase{"NotDecimal", LevelXml(kWall, R"(<unit x="0x3" y="1"/>)", "", ""), "valid x/y"}),
    [](const testing::TestParamInfo<MalformedCase>& p) { return std::string(p.param.name); });

// A level read from its resource is also checked for being playable: every shipped one is.
TEST(LevelModelResource, LoadsEveryShippedLevelAndReportsAMissingOne) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path();
  Engine engine(config);  // the source tree's assets
  for (int id = 1; id <= Define::LEVEL_AMOUNT; ++id) {
    LevelModel lv(id);
    ASSERT_TRUE(lv.ok()) << lv.error();
    // An empty string means that no fault was found; otherwise it would hold the reason.
    EXPECT_EQ(lv.FindLevelFault(), "") << "level " << id;
    EXPECT_EQ(lv.roles.size(), 1u) << "level " << id;
    EXPECT_EQ(lv.boxes.size(), lv.targets.size()) << "level " << id;
  }
  // Started after the loop, so only the missing level's error can satisfy the check.
  LogCapture log;
  LevelModel missing(98);
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(log.ContainsError("Levels/level98 is missing"));
}

TEST(LevelModelResource, LevelOneMatchesItsFile) {
  test::TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path();
  Engine engine(config);
  LevelModel lv(1);
  ASSERT_TRUE(lv.ok()) << lv.error();
  // <roles><unit x="7" y="1"/>: column 1, row 7; its solution is three steps right.
  EXPECT_EQ(lv.roles[0], (AUnitVO{EUnitType::ROLE, 1, 7}));
  // The box is in the column right next to the role and in the same row, so each of the three
  // steps is a push.
  EXPECT_EQ(lv.boxes[0], (AUnitVO{EUnitType::BOX, 2, 7}));
}

}  // namespace
}  // namespace mg::pushbox
