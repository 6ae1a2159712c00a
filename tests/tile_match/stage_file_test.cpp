// Reading the stage file: the exact keys, and every way a file can be unfit to play.
#include <gtest/gtest.h>

#include "tests/tile_match/tile_match_fixture.h"

namespace mg::test {
namespace {

// The layers have the same size and their ids run 1, 2, so the stage also passes CheckStage. Its
// second argument is the largest number of layers accepted, here 10.
TEST(TileMatchStageFile, ReadsStagesWithTheirLayers) {
  std::string error;
  auto stages = ParseStages(
      R"([{"stage": 7, "layers": [{"id": 1, "width": 2, "height": 1, "data": [1, 0]},
                                   {"id": 2, "width": 2, "height": 1, "data": [0, 5]}]}])",
      &error);
  // An assertion, because the lines below dereference the result; carrying on after a refused
  // parse would read an empty one.
  ASSERT_TRUE(stages) << error;
  ASSERT_EQ(stages->size(), 1u);
  EXPECT_EQ((*stages)[0].stage, 7);
  ASSERT_EQ((*stages)[0].layers.size(), 2u);
  EXPECT_EQ((*stages)[0].layers[1].data, (std::vector<int>{0, 5}));
  // Cells that aren't zero are counted, not added up: the 1 in the first layer and the 5 in the
  // second make 2 tiles, not 6.
  EXPECT_EQ(CountTiles((*stages)[0]), 2);
  EXPECT_EQ(CheckStage((*stages)[0], 10), "");
}

// StageFromRows puts the bottom row first, so the second layer is stored as 0,1,0,0,0,0 and must
// come back in that order. Passing nullptr for the error also covers a caller who doesn't want the
// reason.
TEST(TileMatchStageFile, WrittenStagesReadBackTheSame) {
  MiruStage stage = StageFromRows({{"#.#", ".#."}, {"...", ".#."}}, 3);
  auto back = ParseStages(WriteStages({stage, stage}), nullptr);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  // The second copy is the one checked, so an array with more than one stage has to survive the
  // round trip.
  EXPECT_EQ((*back)[1].stage, 3);
  EXPECT_EQ((*back)[1].layers[1].data, stage.layers[1].data);
}

// The name becomes the suffix of the generated test's name, so it must be unique within its list
// and hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  const char* text;
};

class MalformedStageFile : public testing::TestWithParam<BadFile> {};

TEST_P(MalformedStageFile, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(ParseStages(GetParam().text, &error));
  EXPECT_FALSE(error.empty());
}

// From StageNotAnObject on, the text is valid JSON and only its shape or a value's type is wrong.
// "Id" for "id" shows that keys are matched by case, and "3" in quotes is not converted to a
// number.
INSTANTIATE_TEST_SUITE_P(
    TileMatchStageFile, MalformedStageFile,
    testing::Values(BadFile{"Empty", ""}, BadFile{"NotJson", "[{\"stage\": 1,"}, BadFile{"NotAnArray", "{\"stage\": 1}"},
                    BadFile{"StageNotAnObject", "[3]"}, BadFile{"NoLayers", R"([{"stage": 1}])"},
                    BadFile{"LayersNotAnArray", R"([{"stage": 1, "layers": 4}])"},
                    BadFile{"MisspelledKey", R"([{"stage": 1, "layers": [{"Id": 1, "width": 1, "height": 1, "data": [1]}]}])"},
                    BadFile{"WidthNotANumber", R"([{"stage": 1, "layers": [{"id": 1, "width": "3", "height": 1, "data": [1]}]}])"},
                    BadFile{"CellNotANumber", R"([{"stage": 1, "layers": [{"id": 1, "width": 1, "height": 1, "data": [true]}]}])"},
                    BadFile{"FractionalSize", R"([{"stage": 1, "layers": [{"id": 1, "width": 1.5, "height": 1, "data": [1]}]}])"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

// Numbers past the range of int are refused, never narrowed: 4294967299 would otherwise read
// as a width of 3, and a cell of 4294967296 as an empty cell.
class OutOfRangeNumber : public testing::TestWithParam<BadFile> {};

// The wording is checked as well as the refusal, since a file turned down for some other reason
// would also leave an error.
TEST_P(OutOfRangeNumber, IsRefusedAsOutOfRange) {
  std::string error;
  EXPECT_FALSE(ParseStages(GetParam().text, &error));
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

// The values sit just past a limit: 2147483648 and -2147483649 are one beyond int, and
// 9223372036854775808 is one beyond signed 64 bits. The wide layer has three cells, so a width
// wrapped to 3 would fit its data and go unnoticed.
INSTANTIATE_TEST_SUITE_P(
    TileMatchStageFile, OutOfRangeNumber,
    testing::Values(
        BadFile{"StageNumber", R"([{"stage": 2147483648, "layers": []}])"},
        BadFile{"WidthThatWrapsToThree",
                R"([{"stage": 1, "layers": [{"id": 1, "width": 4294967299, "height": 1, "data": [1, 1, 1]}]}])"},
        BadFile{"HeightPastSigned64Bits",
                R"([{"stage": 1, "layers": [{"id": 1, "width": 1, "height": 9223372036854775808, "data": [1]}]}])"},
        BadFile{"NegativeId", R"([{"stage": 1, "layers": [{"id": -2147483649, "width": 1, "height": 1, "data": [1]}]}])"},
        BadFile{"CellThatWrapsToEmpty",
                R"([{"stage": 1, "layers": [{"id": 1, "width": 2, "height": 1, "data": [1, 4294967296]}]}])"},
        BadFile{"LargestUnsignedCell",
                R"([{"stage": 1, "layers": [{"id": 1, "width": 1, "height": 1, "data": [18446744073709551615]}]}])"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

// Both ends of int are themselves accepted, which pins the range check against being one too
// strict.
TEST(TileMatchStageFile, TheLargestIntsAreRead) {
  std::string error;
  auto stages = ParseStages(
      R"([{"stage": 2147483647, "layers": [{"id": 1, "width": 1, "height": 1, "data": [-2147483648]}]}])", &error);
  ASSERT_TRUE(stages) << error;
  EXPECT_EQ((*stages)[0].stage, 2147483647);
  EXPECT_EQ((*stages)[0].layers[0].data[0], -2147483648);
}

struct UnfitStage {
  const char* name;
  const char* text;
  const char* reason;
};

class UnfitStageIsRefused : public testing::TestWithParam<UnfitStage> {};

// Parsing has to succeed first, so the refusal comes from CheckStage and not from the reader. An
// accepted stage gives an empty string, which contains no reason and fails the test.
TEST_P(UnfitStageIsRefused, WithItsReason) {
  std::string error;
  auto stages = ParseStages(GetParam().text, &error);
  ASSERT_TRUE(stages) << error;
  std::string why = CheckStage((*stages)[0], 10);
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// These files are well formed but break a rule between values: three cells for 2 x 1, a first
// layer whose id isn't 1, or a layer 3 wide under one 2 wide.
INSTANTIATE_TEST_SUITE_P(
    TileMatchStageFile, UnfitStageIsRefused,
    testing::Values(
        UnfitStage{"CellsOutsideTheDeclaredSize",
                   R"([{"stage": 1, "layers": [{"id": 1, "width": 2, "height": 1, "data": [1, 1, 1]}]}])", "more than its 2 x 1"},
        UnfitStage{"ZeroWidth", R"([{"stage": 1, "layers": [{"id": 1, "width": 0, "height": 1, "data": []}]}])", "size 0 x 1"},
        UnfitStage{"NegativeHeight", R"([{"stage": 1, "layers": [{"id": 1, "width": 2, "height": -3, "data": [1]}]}])", "size 2 x -3"},
        UnfitStage{"IdsOutOfOrder",
                   R"([{"stage": 1, "layers": [{"id": 2, "width": 1, "height": 1, "data": [1]}]}])", "has the id 2"},
        UnfitStage{"UpperLayerSmaller",
                   R"([{"stage": 1, "layers": [{"id": 1, "width": 3, "height": 1, "data": [1, 1, 1]},
                                              {"id": 2, "width": 2, "height": 1, "data": [1, 1]}]}])", "larger than the layer above"},
        UnfitStage{"NoLayers", R"([{"stage": 1, "layers": []}])", "no layers"},
        UnfitStage{"NoTiles", R"([{"stage": 1, "layers": [{"id": 1, "width": 2, "height": 1, "data": [0, 0]}]}])", "no tiles"}),
    [](const testing::TestParamInfo<UnfitStage>& p) { return std::string(p.param.name); });

// The limit is inclusive: three layers pass with a limit of 3 and are refused with 2.
TEST(TileMatchStageFile, TooManyLayersForTheSceneAreRefused) {
  MiruStage stage = StageFromRows({{"#"}, {"#"}, {"#"}});
  EXPECT_EQ(CheckStage(stage, 3), "");
  EXPECT_NE(CheckStage(stage, 2).find("more than 2"), std::string::npos);
}

}  // namespace
}  // namespace mg::test
