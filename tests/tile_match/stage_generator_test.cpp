// The stage generator: its layouts and its players, on stages whose outcome is known.
#include <gtest/gtest.h>

#include "runtime/ui/text.h"
#include "tests/tile_match/tile_match_fixture.h"
#include <algorithm>
#include <random>

#include "tools/tile_match_stages/rules_board.h"
#include "tools/tile_match_stages/search_player.h"
#include "tools/tile_match_stages/stage_layout.h"

namespace mg::test {
namespace {

using namespace stagegen;
using enum MiruType;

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

TEST(TileMatchStageGenerator, EveryCandidateComesInThreesAndShowsFreeOnlyWhatIsFree) {
  for (int s = 0; s < 400; ++s) {
    LayoutDef def = CandidateLayout(s, 400);
    MiruStage stage = MakeStage(s + 1, def);
    EXPECT_EQ(CountTiles(stage) % 3, 0) << s;
    EXPECT_GT(CountTiles(stage), 0) << s;
    EXPECT_EQ(CheckStage(stage, 10), "") << s;
    EXPECT_TRUE(ShowsFreeOnlyWhenUncovered(stage)) << s;
    // Only the piles lie on fewer than four tiles.
    if (def.piles == 0) {
      EXPECT_TRUE(EveryTileRestsOnFour(stage)) << s;
    }
  }
}

// Stages drawn bottom layer first, top row first: a tile that lies on nothing, and one that
// overlaps a tile two layers down while lying only on a tile beside it, which would leave the
// lower tile shown free under it.
struct ShownFreeCase {
  const char* name;
  std::vector<LayerRows> layers;
  bool consistent;
};

class ShownFree : public testing::TestWithParam<ShownFreeCase> {};

TEST_P(ShownFree, AgreesWithWhatOverlapsWhat) {
  EXPECT_EQ(ShowsFreeOnlyWhenUncovered(StageFromRows(GetParam().layers)), GetParam().consistent);
}

INSTANTIATE_TEST_SUITE_P(
    TileMatchStageGenerator, ShownFree,
    testing::Values(ShownFreeCase{"APile", {{"....", "....", ".#..", "...."}, {"....", "..#.", "....", "...."},
                                            {"....", "....", ".#..", "...."}}, true},
                    ShownFreeCase{"LyingOnNothing", {{"....", "....", ".#..", "...."}, {"....", "....", ".#..", "...."}}, false},
                    ShownFreeCase{"OverlappingTwoDownBesideItsSupport",
                                  {{"....", "....", ".#..", "...."}, {"...#", "....", "....", "...."},
                                   {"....", "..#.", "....", "...."}}, false}),
    [](const testing::TestParamInfo<ShownFreeCase>& p) { return std::string(p.param.name); });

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

TEST(TileMatchStageGenerator, EveryPlayerWinsAForcedOrderInTriples) {
  Tower t = MakeTower({red, red, red, blue, blue, blue, green, green, green});
  EXPECT_EQ(PlayDeal(t.stage, t.deal, {}), SearchResult::Won);
  for (Player p : kPlayers) EXPECT_TRUE(PlayDealAs(p, t.stage, t.deal, 1)) << PlayerName(p);
}

TEST(TileMatchStageGenerator, EveryPlayerLosesAForcedSixthColour) {
  Tower t = MakeTower({red, yellow, green, blue, orange, purple, red, red, yellow, yellow, green, green, blue, blue,
                       orange, orange, purple, purple});
  EXPECT_EQ(PlayDeal(t.stage, t.deal, {}), SearchResult::Lost);
  for (Player p : kPlayers) EXPECT_FALSE(PlayDealAs(p, t.stage, t.deal, 1)) << PlayerName(p);
}

// Seven free tiles, a red already in the tray and one more red among them: every click keeps
// the tray as small, so the careless player takes the first tile it looks at, the greedy one
// the red that pairs.
TEST(TileMatchStageGenerator, TheGreedyPlayerPairsWithTheTrayAndTheCarelessOneDoesNot) {
  MiruStage stage = StageFromRows({{"#######"}});
  std::vector<MiruDealtTile> deal;
  const MiruType colours[] = {blue, green, yellow, red, red, purple, orange};
  for (int x = 0; x < 7; ++x) deal.push_back({0, 1, x, 0, colours[x]});
  RulesBoard board(stage, deal);
  board.Take(3);
  ASSERT_EQ(board.Tray(), (std::vector<MiruType>{red}));
  std::mt19937_64 rng(5);
  EXPECT_EQ(ChooseClick(Player::Greedy, board, rng), 4);
  EXPECT_NE(board.Type(ChooseClick(Player::Careless, board, rng)), red);
}

TEST(TileMatchStageGenerator, ATakeUndoneLeavesTheBoardAsItWas) {
  MiruStage stage = MakeStage(1, {.columns = 5, .rows = 3, .depth = 3, .shape = Shape::Rectangle, .seed = 2, .piles = 2,
                                  .pileHeight = 5});
  std::mt19937_64 rng(4);
  MiruRangeDraw draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); };
  std::vector<MiruDealtTile> deal = DealStage(stage, draw);
  RulesBoard board(stage, deal);
  auto sorted = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (int step = 0; step < 12 && !board.lost() && !board.won(); ++step) {
    std::vector<int> free = sorted(board.Free());
    std::vector<MiruType> tray = board.Tray();
    int left = board.left();
    for (int m : free) {
      board.Take(m);
      board.Undo();
      EXPECT_EQ(sorted(board.Free()), free) << "step " << step << " tile " << m;
      EXPECT_EQ(board.Tray(), tray);
      EXPECT_EQ(board.left(), left);
    }
    board.Take(free[static_cast<size_t>(step) % free.size()]);
  }
}

TEST(TileMatchStageGenerator, ManyDealsAreCountedAndRepeatable) {
  MiruStage stage = MakeStage(1, CandidateLayout(300, 400));
  DealStats a = PlayManyDeals(stage, 30, 11, {});
  DealStats b = PlayManyDeals(stage, 30, 11, {});
  EXPECT_EQ(a.deals, 30);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.wonBy, b.wonBy);
  for (Player p : kPlayers) EXPECT_LE(a.wonBy[static_cast<size_t>(p)], a.won + a.gaveUp) << PlayerName(p);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The greedy player's clicks replayed in the game on shipped stages (the deals of two it wins
// and one it loses): after every click the game offers the same free tiles, holds the same
// tray and ends the same way as the board the players play on, so what the tool measures is
// what the game plays.
class TileMatchPlayersInGame : public TileMatchTest, public testing::WithParamInterface<int> {};

TEST_P(TileMatchPlayersInGame, TheGameAgreesWithThePlayersBoardClickByClick) {
  std::string error;
  auto shipped = ParseStages(ReadRaw(std::filesystem::path(MINIGAMES_ASSETS_SOURCE_DIR) / "KORVMaps.json"), &error);
  ASSERT_TRUE(shipped) << error;
  const MiruStage& stage = (*shipped)[static_cast<size_t>(GetParam() - 1)];
  WriteStages({stage});
  Open();
  std::vector<MiruDealtTile> deal;
  for (const Ref<GameObject>& ref : map->itemList) {
    auto* item = ref->GetComponent<MIRUItem>();
    deal.push_back({item->layer, item->layer + 1, item->x, item->y, item->itemType});
  }
  stagegen::RulesBoard board(stage, deal);
  std::mt19937_64 rng(8);
  auto name = [&deal](int i) {
    const MiruDealtTile& t = deal[static_cast<size_t>(i)];
    return std::to_string(t.id) + "_" + std::to_string(t.x) + "_" + std::to_string(t.y);
  };
  int clicks = 0;
  while (!board.won() && !board.lost()) {
    std::vector<std::string> gameFree, boardFree;
    for (const Ref<GameObject>& ref : map->itemList)
      if (ref->GetComponent<Button>()->IsInteractable()) gameFree.push_back(ref->name.substr(5));
    for (int i : board.Free()) boardFree.push_back(name(i));
    std::sort(gameFree.begin(), gameFree.end());
    std::sort(boardFree.begin(), boardFree.end());
    ASSERT_EQ(gameFree, boardFree) << "after " << clicks << " clicks";
    int tile = stagegen::ChooseClick(stagegen::Player::Greedy, board, rng);
    ASSERT_GE(tile, 0);
    board.Take(tile);
    const MiruDealtTile& t = deal[static_cast<size_t>(tile)];
    Take(t.id, t.x, t.y);
    ++clicks;
    std::vector<MiruType> tray;
    for (const Ref<GameObject>& ref : map->targetList) tray.push_back(ref->GetComponent<MIRUItem>()->itemType);
    ASSERT_EQ(tray, board.Tray()) << "after " << clicks << " clicks";
  }
  ASSERT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_EQ(ui->gameOverTitleText->text, board.won() ? "恭喜过关" : "闯关失败");
  EXPECT_GT(clicks, 5);
}

INSTANTIATE_TEST_SUITE_P(TileMatchStageGenerator, TileMatchPlayersInGame, testing::Values(21, 61, 95),
                         [](const testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

}  // namespace
}  // namespace mg::test
