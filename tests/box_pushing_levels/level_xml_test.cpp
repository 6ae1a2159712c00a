/*
 * Pins down the level file format: which attribute holds the row, the section names, the order of
 * units and the range of a coordinate. Text goes through ReadLevelXml into a LevelData and back
 * through WriteLevelXml, and a failed read must give a reason and an empty level.
 */
#include "box_pushing_levels/level_xml.h"

#include <gtest/gtest.h>

namespace mg::boxlevels {
namespace {

// The numbers differ within and between sections, so swapped axes or mixed up sections show. The
// first unit, x 0 and y 1, becomes column 1, row 0.
TEST(LevelXml, AttributeYIsTheColumnAndXTheRow) {
  const char* text = R"(<level><blocks><unit x="0" y="1"/></blocks><roles><unit x="3" y="4"/></roles>
    <boxs><unit x="2" y="5"/></boxs><targets><unit x="7" y="6"/></targets></level>)";
  LevelData level;
  std::string error;
  ASSERT_TRUE(ReadLevelXml(text, level, error)) << error;
  EXPECT_EQ(level.blocks, (std::vector<Cell>{{1, 0}}));
  EXPECT_EQ(level.roles, (std::vector<Cell>{{4, 3}}));
  EXPECT_EQ(level.boxes, (std::vector<Cell>{{5, 2}}));
  EXPECT_EQ(level.targets, (std::vector<Cell>{{6, 7}}));
}

TEST(LevelXml, WriteThenReadGivesTheSameLevelInFileOrder) {
  LevelData level;
  // 65535 is the largest coordinate accepted; 65536 is among the refused texts below.
  level.blocks = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {65535, 12}};
  level.roles = {{1, 1}};
  level.boxes = {{2, 1}, {1, 2}};
  level.targets = {{3, 1}, {3, 2}};
  std::string text = WriteLevelXml(level);
  // A round trip cannot notice writer and reader renaming a tag together, so the spelling is
  // checked in the text itself.
  EXPECT_NE(text.find("<boxs>"), std::string::npos);
  // Column 2, row 1 is written with the row in "x".
  EXPECT_NE(text.find("<unit x=\"1\" y=\"2\"/>"), std::string::npos);
  LevelData read;
  std::string error;
  ASSERT_TRUE(ReadLevelXml(text, read, error)) << error;
  EXPECT_EQ(read, level);
}

TEST(LevelXml, EmptySectionsAreKept) {
  LevelData level;
  level.blocks = {{0, 0}};
  LevelData read;
  std::string error;
  ASSERT_TRUE(ReadLevelXml(WriteLevelXml(level), read, error)) << error;
  EXPECT_EQ(read, level);
}

TEST(LevelXml, MalformedTextIsRefusedWithAReason) {
  const char* cases[] = {
      "",
      "<level><blocks>",
      "<stage><blocks/><roles/><boxs/><targets/></stage>",
      "<level><blocks/><roles/><targets/></level>",
      "<level><blocks><unit x=\"1\"/></blocks><roles/><boxs/><targets/></level>",
      "<level><blocks><unit x=\"-1\" y=\"2\"/></blocks><roles/><boxs/><targets/></level>",
      "<level><blocks><unit x=\"65536\" y=\"2\"/></blocks><roles/><boxs/><targets/></level>",
      "<level><blocks><unit x=\"3a\" y=\"2\"/></blocks><roles/><boxs/><targets/></level>",
  };
  for (const char* text : cases) {
    LevelData level;
    // The level starts with a role in it, so the comparison below proves that a failed read clears
    // old content.
    level.roles = {{1, 1}};
    std::string error;
    EXPECT_FALSE(ReadLevelXml(text, level, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(level, LevelData{}) << text;
  }
}

TEST(LevelXml, MissingFileIsAnError) {
  LevelData level;
  std::string error;
  EXPECT_FALSE(LoadLevelFile("/nonexistent/level1.xml", level, error));
  EXPECT_NE(error.find("/nonexistent/level1.xml"), std::string::npos);
}

}  // namespace
}  // namespace mg::boxlevels
