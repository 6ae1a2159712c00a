// Falling blocks: the game-over panel pays a game over, more for a new high score.
#include "lobby/coins_system.h"
#include "runtime/ui/text.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

// Plays one game over outside the test runner: the empty TestBody makes the fixture a concrete
// class, and GameOver calls SetUp and TearDown itself.
class FallingBlocksPlay : public FallingBlocksTest {
 public:
  void TestBody() override {}
  Payout GameOver(int highScore, int score, rewards::CoinRange table) {
    SetUp();
    LoadGameScene();
    ELuoSiBlockController* core = ELuoSiBlockController::Instance();
    ELuoSiBlockModel* board = core->eLuoSiBlockModel.Get();
    board->HighScore = highScore;
    board->Score = score;
    // Read after the scene has loaded and just before the game ends, so the difference holds only
    // what the ending paid.
    const int before = CoinsSystem::Instance().coins();
    core->eLuoSiBlockView.Get()->GameOver();
    GameObject* gold = GameObject::Find("FallingBlocksCanvas/panels[1]/Card/goldText");
    // A missing label gives -1, which cannot pass for a paid amount.
    Payout paid{gold ? ShownAmount(gold->GetComponent<Text>()->text) : -1, CoinsSystem::Instance().coins() - before, table};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> FallingBlocksPayouts() {
  // A score of 300 against a best of 500 expects the loss range; 500 against 500 expects the
  // record range.
  return {{"FallingBlocksGameOver", [] { return FallingBlocksPlay().GameOver(500, 300, rewards::kFallingBlocks.loss); }},
          {"FallingBlocksRecord", [] { return FallingBlocksPlay().GameOver(500, 500, rewards::kFallingBlocks.record); }}};
}

}  // namespace mg::test
