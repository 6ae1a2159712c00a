// Tile match: an emptied board wins the stage, a sixth unmatched tile in the tray loses it.
#include "lobby/coins_system.h"
#include "runtime/ui/text.h"
#include "tests/rewards/payouts.h"
#include "tests/tile_match/tile_match_fixture.h"

namespace mg::test {
namespace {

using enum MiruType;

class TileMatchPlay : public TileMatchTest {
 public:
  void TestBody() override {}
  // One row of tiles, the first ones in these colours, taken left to right.
  Payout Play(const std::vector<MiruType>& colours, size_t extraTiles, rewards::CoinRange table) {
    SetUp();
    WriteStages({StageFromRows({LayerRows{std::string(colours.size() + extraTiles, '#')}})});
    Open();
    for (size_t i = 0; i < colours.size(); ++i) Paint({{Item(1, static_cast<int>(i), 0), colours[i]}});
    const int before = CoinsSystem::Instance().coins();
    for (size_t i = 0; i < colours.size(); ++i) Take(1, static_cast<int>(i), 0);
    Payout paid{ShownAmount(ui->gameOverGoldText.Get()->text), CoinsSystem::Instance().coins() - before, table};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> TileMatchPayouts() {
  return {{"TileMatchStageWon", [] { return TileMatchPlay().Play({blue, blue, blue}, 0, rewards::kTileMatch.win); }},
          {"TileMatchStageLost",
           [] { return TileMatchPlay().Play({red, yellow, green, blue, orange, purple}, 3, rewards::kTileMatch.loss); }}};
}

}  // namespace mg::test
