// Match-3: a won level pays for its stars; a challenge round pays the same per minute on its
// clock.
#include "lobby/level_modes.h"
#include "puzzle_match/result_popups.h"
#include "runtime/ui/text.h"
#include "tests/puzzle_match/game_fixture.h"
#include "tests/rewards/payouts.h"

namespace mg::test {
namespace {

class Match3Play : public PuzzleMatchGameTest {
 public:
  void TestBody() override {}
  std::string RewardText() {
    GameObject* popup = GameObject::Find("GameCanvas/PuzzleMatchWinPopup");
    return popup ? popup->GetComponent<puzzlematch::PuzzleMatchWinPopup>()->rewardText->text : "";
  }
  // Won at the first match with three stars.
  Payout LevelWon() {
    SetUp();
    WriteLevel("1", kEasyLevel);
    WriteLevel("2", kEasyLevel);
    EnterLevelMode();
    const int before = CoinsSystem::Instance().coins();
    PlayOneMove();
    const int coins = 3 * rewards::kMatch3CoinsPerStar;
    Payout paid{ShownAmount(RewardText()), CoinsSystem::Instance().coins() - before, {coins, coins}};
    TearDown();
    return paid;
  }
  // A round of two minutes that reached all three stars at its first match.
  Payout ChallengeOver() {
    SetUp();
    for (int n = 1; n <= LevelModes::kChallengeLevels; ++n)
      WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 120, "stars": [1, 2, 3]})");
    EXPECT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n"), 0) << scriptOutput;
    const int before = CoinsSystem::Instance().coins();
    PlayOneMove();
    EXPECT_EQ(Script("wait 125\nexpect active GameCanvas/PuzzleMatchWinPopup\n"), 0) << scriptOutput;
    const int coins = 3 * rewards::kMatch3CoinsPerStar * 120 / rewards::kMatch3LevelSeconds;
    Payout paid{ShownAmount(RewardText()), CoinsSystem::Instance().coins() - before, {coins, coins}};
    TearDown();
    return paid;
  }
};

}  // namespace

std::vector<PayoutCase> Match3Payouts() {
  return {{"Match3LevelWon", [] { return Match3Play().LevelWon(); }},
          {"Match3ChallengeOver", [] { return Match3Play().ChallengeOver(); }}};
}

}  // namespace mg::test
