// Fruit merge: three seconds over the line end the game, and its popup pays; more for a new
// best, nothing for a game without a point.
#include "fruit_merge/score_manager.h"
#include "fruit_merge/ui_manager.h"
#include "lobby/coins_system.h"
#include "tests/fruit_merge/fruit_merge_fixture.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

class FruitMergePlay : public FruitMergeTest {
 public:
  void TestBody() override {}
  // One pair of `merged` merges (Mangosteen scores nothing), then the game ends.
  Payout GameOver(int best, FruitSeriesType merged, rewards::CoinRange table) {
    SetUp();
    engine.prefs().SetInt(ScoreManager::kMaxScoreKey, best);
    StartGame();
    MergePair(merged);
    const int before = CoinsSystem::Instance().coins();
    EndGame();
    std::string gold = TextAt(std::string("UI/") + UIManager::kGoldTextPath);
    Payout paid{ShownAmount(gold), CoinsSystem::Instance().coins() - before, table};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> FruitMergePayouts() {
  return {{"FruitMergeGameOver",
           [] { return FruitMergePlay().GameOver(500, FruitSeriesType::Kiwi, rewards::kFruitMerge.loss); }},
          {"FruitMergeRecord", [] { return FruitMergePlay().GameOver(0, FruitSeriesType::Kiwi, rewards::kFruitMerge.record); }},
          {"FruitMergeNoPoints", [] { return FruitMergePlay().GameOver(0, FruitSeriesType::Mangosteen, {0, 0}); }}};
}

}  // namespace mg::test
