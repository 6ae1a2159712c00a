// The stage file that ships: at least 50 stages, each playable, in threes, and each one built
// by the game from the file.
#include <gtest/gtest.h>

#include "tests/tile_match/tile_match_fixture.h"
#include "tools/tile_match_stages/stage_layout.h"

namespace mg::test {
namespace {

// Reads the stage file from the source assets and holds it to what play needs: numbering, layer
// rules, tiles in threes and growth in size. The last test hands the same text to the game and
// starts the stages one after another, comparing the tiles built with those the file declares.
std::string ShippedText() { return ReadRaw(std::filesystem::path(MINIGAMES_ASSETS_SOURCE_DIR) / "KORVMaps.json"); }

// A file that does not parse gives an empty list along with the failure, so callers must assert
// the size before using front() or an index.
std::vector<MiruStage> Shipped() {
  std::string error;
  auto stages = ParseStages(ShippedText(), &error);
  EXPECT_TRUE(stages) << error;
  return stages ? *stages : std::vector<MiruStage>{};
}

TEST(TileMatchShippedStages, AtLeastFiftyStagesEachInThrees) {
  std::vector<MiruStage> stages = Shipped();
  ASSERT_GE(stages.size(), 50u);
  for (size_t i = 0; i < stages.size(); ++i) {
    const MiruStage& s = stages[i];
    EXPECT_EQ(s.stage, static_cast<int>(i) + 1);
    // The 10 is the largest number of layers accepted, and an empty string means the stage is fit
    // to play.
    EXPECT_EQ(CheckStage(s, 10), "") << "stage " << i + 1;
    // A count that is no multiple of 3 would leave a colour that cannot be cleared.
    EXPECT_EQ(CountTiles(s) % 3, 0) << "stage " << i + 1 << " holds " << CountTiles(s) << " tiles";
    // What reads as free is free: every upper tile rests on four below.
    EXPECT_TRUE(stagegen::EveryTileRestsOnFour(s)) << "stage " << i + 1;
  }
}

TEST(TileMatchShippedStages, GrowFromSmallToLarge) {
  std::vector<MiruStage> stages = Shipped();
  ASSERT_GE(stages.size(), 50u);
  size_t firstDepth = stages.front().layers.size(), lastDepth = stages.back().layers.size();
  EXPECT_LE(CountTiles(stages.front()), 12);
  EXPECT_GE(CountTiles(stages.back()), 60);
  EXPECT_LT(firstDepth, lastDepth);
  int early = 0, late = 0;
  for (size_t i = 0; i < 10; ++i) early += CountTiles(stages[i]);
  for (size_t i = stages.size() - 10; i < stages.size(); ++i) late += CountTiles(stages[i]);
  // With at least 50 stages the two groups of ten cannot overlap. If the first ten hold 100 tiles,
  // the last ten need more than 300.
  EXPECT_LT(early * 3, late);
}

class TileMatchShippedInGame : public TileMatchTest {};

TEST_F(TileMatchShippedInGame, EveryStageLoads) {
  WriteStageText(ShippedText());
  Open();
  ASSERT_TRUE(badStage.empty());
  ASSERT_GE(map->stages.size(), 50u);
  for (size_t level = 0; level < map->stages.size(); ++level) {
    map->StartGame(static_cast<int>(level));
    Step();
    EXPECT_TRUE(badStage.empty()) << "stage " << level + 1;
    EXPECT_EQ(map->itemList.size(), static_cast<size_t>(CountTiles(map->stages[level]))) << "stage " << level + 1;
    int free = 0;
    // IsElementCovered answers true for a tile that can be taken, so this sum counts the free
    // ones. A stage with none could not be started.
    for (const Ref<GameObject>& ref : map->itemList) free += ref->GetComponent<MIRUItem>()->IsElementCovered() ? 1 : 0;
    EXPECT_GT(free, 0) << "stage " << level + 1;
  }
}

}  // namespace
}  // namespace mg::test
