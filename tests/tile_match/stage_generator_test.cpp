// The stage generator: its layouts and its players, on stages whose outcome is known.
#include <gtest/gtest.h>

#include "tests/tile_match/tile_match_fixture.h"
#include "tools/tile_match_stages/search_player.h"
#include "tools/tile_match_stages/stage_layout.h"

namespace mg::test {
namespace {

using namespace stagegen;
using enum MiruType;

TEST(TileMatchStageGenerator, EveryCandidateComesInThreesAndRestsOnFour) {
  for (int s = 0; s < 100; ++s) {
    MiruStage stage = MakeStage(s + 1, CandidateLayout(s, 100));
    EXPECT_EQ(CountTiles(stage) % 3, 0) << s;
    EXPECT_GT(CountTiles(stage), 0) << s;
    EXPECT_EQ(CheckStage(stage, 10), "") << s;
    EXPECT_TRUE(EveryTileRestsOnFour(stage)) << s;
  }
}

TEST(TileMatchStageGenerator, LayoutsAreMirrored) {
  MiruStage stage = MakeStage(1, {.columns = 5, .rows = 4, .depth = 3, .shape = Shape::Heart, .density = 0.8f, .seed = 3});
  for (const MiruLayer& layer : stage.layers)
    for (int y = 0; y < layer.height; ++y)
      for (int x = 0; x < layer.width; ++x) {
        auto at = [&layer, y](int col) { return layer.data[static_cast<size_t>(y * layer.width + col)]; };
        // The count fix may take single centre tiles or mirrored pairs only.
        EXPECT_EQ(at(x), at(layer.width - 1 - x)) << "layer " << layer.id << " " << x << "," << y;
      }
}

// A tower of single tiles, each lying on the one below: only the top can be taken, so the
// colours from top to bottom decide the stage alone.
struct Tower {
  MiruStage stage;
  std::vector<MiruDealtTile> deal;
};
Tower MakeTower(const std::vector<MiruType>& topToBottom) {
  Tower t;
  int n = static_cast<int>(topToBottom.size());
  for (int l = 0; l < n; ++l) {
    MiruLayer layer{l + 1, 2, 2, {0, 0, 0, 0}};
    int cell = l % 2 == 0 ? 0 : 3;  // (0, 0) and (1, 1) by turns
    layer.data[static_cast<size_t>(cell)] = 1;
    t.stage.layers.push_back(layer);
    t.deal.push_back({l, l + 1, cell % 2, cell / 2, topToBottom[static_cast<size_t>(n - 1 - l)]});
  }
  return t;
}

TEST(TileMatchStageGenerator, PlayersWinAForcedOrderInTriples) {
  Tower t = MakeTower({red, red, red, blue, blue, blue, green, green, green});
  EXPECT_EQ(PlayDeal(t.stage, t.deal, {}), SearchResult::Won);
  EXPECT_TRUE(PlayDealBySight(t.stage, t.deal, 1));
}

TEST(TileMatchStageGenerator, PlayersLoseAForcedSixthColour) {
  Tower t = MakeTower({red, yellow, green, blue, orange, purple, red, red, yellow, yellow, green, green, blue, blue,
                       orange, orange, purple, purple});
  EXPECT_EQ(PlayDeal(t.stage, t.deal, {}), SearchResult::Lost);
  EXPECT_FALSE(PlayDealBySight(t.stage, t.deal, 3));
}

TEST(TileMatchStageGenerator, ManyDealsAreCountedAndRepeatable) {
  MiruStage stage = MakeStage(1, CandidateLayout(40, 100));
  DealStats a = PlayManyDeals(stage, 30, 11, {});
  DealStats b = PlayManyDeals(stage, 30, 11, {});
  EXPECT_EQ(a.deals, 30);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.wonBySight, b.wonBySight);
  EXPECT_LE(a.wonBySight, a.won + a.gaveUp);
}

}  // namespace
}  // namespace mg::test
