// The stage file that ships: a hundred stages, each playable, in threes, on the difficulty
// curve, and each one built by the game from the file.
#include <gtest/gtest.h>

#include "tests/tile_match/tile_match_fixture.h"
#include "tools/tile_match_stages/difficulty_curve.h"
#include "tools/tile_match_stages/search_player.h"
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

TEST(TileMatchShippedStages, AHundredStagesEachInThrees) {
  std::vector<MiruStage> stages = Shipped();
  ASSERT_EQ(stages.size(), 100u);
  for (size_t i = 0; i < stages.size(); ++i) {
    const MiruStage& s = stages[i];
    EXPECT_EQ(s.stage, static_cast<int>(i) + 1);
    EXPECT_EQ(CheckStage(s, 10), "") << "stage " << i + 1;
    EXPECT_EQ(CountTiles(s) % 3, 0) << "stage " << i + 1 << " holds " << CountTiles(s) << " tiles";
    // What reads as free is free: nothing that overlaps a tile lets it show free.
    EXPECT_TRUE(stagegen::ShowsFreeOnlyWhenUncovered(s)) << "stage " << i + 1;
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

// The curve, measured on a sample with deals of a fixed seed by the sensible greedy player,
// who uses no tool: the first stages are nearly always won, the last about one time in three
// to one in two, every fifth stage is a step harder than the one before it, and a player who
// sees every tile still clears nearly every deal.
struct CurvePoint {
  int stage;  // 1-based
  double low, high;
};

TEST(TileMatchShippedStages, FollowTheDifficultyCurve) {
  using namespace stagegen;
  std::vector<MiruStage> stages = Shipped();
  ASSERT_EQ(stages.size(), static_cast<size_t>(kShippedStages));
  const CurvePoint points[] = {{1, kFirstStagesShare, 1},  {5, kFirstStagesShare, 1},  {10, kFirstStagesShare, 1},
                               {91, kLastStagesLow, kLastStagesHigh}, {95, kLastStagesLow, kLastStagesHigh},
                               {100, kLastStagesLow, kLastStagesHigh}};
  constexpr int kDeals = 100;
  for (const CurvePoint& p : points) {
    const MiruStage& stage = stages[static_cast<size_t>(p.stage - 1)];
    DealStats stats = PlayManyDeals(stage, kDeals, 41, {}, {.search = p.stage > 90, .everyPlayer = false});
    double share = stats.ShareOf(Player::Greedy);
    EXPECT_GE(share, p.low) << "stage " << p.stage;
    EXPECT_LE(share, p.high) << "stage " << p.stage;
    if (p.stage > 90) {
      EXPECT_GE(stats.WinShare(), kSolvableShare) << "stage " << p.stage;
    }
  }
  for (int harder : {50, 75}) {
    auto greedy = [&](int s) {
      return PlayManyDeals(stages[static_cast<size_t>(s - 1)], kDeals, 41, {}, {.search = false, .everyPlayer = false})
          .ShareOf(Player::Greedy);
    };
    EXPECT_LT(greedy(harder), greedy(harder - 1)) << "stage " << harder;
  }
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
