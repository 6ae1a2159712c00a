// 10×10: nothing fits, the revive is declined, and the game-over panel pays; more for a new
// best, nothing for a game without a point.
#include "lobby/coins_system.h"
#include "runtime/ui/text.h"
#include "tests/puzzle_10x10/puzzle_1010_fixture.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

class Puzzle1010Play : public Puzzle1010Test {
 public:
  void TestBody() override {}
  Payout GameOver(int best, int score, rewards::CoinRange table) {
    SetUp();
    PlayerPrefs::SetInt(UIGameManager1010::kMaxScoreKey, best);
    LoadScene();
    ui->curScore = score;
    Fill(AllBut({{0, 0}, {9, 9}}));
    DealAll(11);
    const int before = CoinsSystem::Instance().coins();
    board->CheckGameOver();
    ui->CloseFuHuoPanel();
    Payout paid{ShownAmount(ui->gameOverGoldText.Get()->text), CoinsSystem::Instance().coins() - before, table};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> Puzzle1010Payouts() {
  return {{"Puzzle1010GameOver", [] { return Puzzle1010Play().GameOver(500, 300, rewards::kPuzzle1010.loss); }},
          {"Puzzle1010Record", [] { return Puzzle1010Play().GameOver(500, 800, rewards::kPuzzle1010.record); }},
          {"Puzzle1010NoPoints", [] { return Puzzle1010Play().GameOver(0, 0, {0, 0}); }}};
}

}  // namespace mg::test
