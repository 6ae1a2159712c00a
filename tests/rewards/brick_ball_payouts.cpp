// Brick ball: the result screen pays by the game it was, a new best the same.
#include "brick_ball/ui/ctr_result.h"
#include "lobby/coins_system.h"
#include "runtime/ui/text.h"
#include "tests/brick_ball/brick_ball_fixture.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

class BrickBallPlay : public BrickBallTest {
 public:
  void TestBody() override {}
  // A game over at turn 40 with 5,000 points and one lucky bonus, the revive already used.
  Payout GameOver(int bestScore) {
    SetUp();
    StartGame();
    PlayerPrefs::SetInt("BestScore", bestScore);
    const int before = CoinsSystem::Instance().coins();
    game()->isContinue = true;
    game()->turnCount = 40;
    state()->score = 5000;
    state()->countBreakeBrick = 12;
    state()->countLuckyBonus = 1;
    game()->GameOver();
    Seconds(3);
    auto* result = game()->gameOverUIObj->GetComponent<CtrResult>();
    const int coins = static_cast<int>(5000 * rewards::kBrickBallCoinsPerPoint + 40 * rewards::kBrickBallCoinsPerTurn +
                                       rewards::kBrickBallCoinsPerBonus);
    Payout paid{ShownAmount(result->textCoin->text), CoinsSystem::Instance().coins() - before, {coins, coins}};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> BrickBallPayouts() {
  return {{"BrickBallGameOver", [] { return BrickBallPlay().GameOver(9000); }},
          {"BrickBallRecord", [] { return BrickBallPlay().GameOver(1000); }}};
}

}  // namespace mg::test
