/*
 * Plays the sign-in panel through scripts in the real lobby and checks that its buttons, labels,
 * alert and coins follow the stored ladder. Each test begins on the fixture's fixed day,
 * 2026-03-07, and moves the date itself when it needs a later one. Rungs are indexed from 0 to 6
 * in the scripts as in the code.
 */
#include "lobby/rewards/ui_sign_panel.h"

#include <gtest/gtest.h>

#include "tests/lobby_rewards/lobby_fixture.h"

namespace mg::test {
namespace {

class SignPanel : public LobbyRewardsTest {
 protected:
  void SetUp() override { StartLobby(); }
};

TEST_F(SignPanel, ShowsTheLadderAndPaysTheDaysRungOnce) {
  const int start = Coins();
  ASSERT_EQ(Run("open Popups/UISignPanel\n"
                "wait 0.5\n"
                "expect active sureBtns[0]\n"
                "expect inactive sureBtns[1]\n"
                "expect inactive yiLingQuObj[0]\n"
                "expect active nextLingQuObj[6]\n"
                "expect text nextLingQuObj[3] 累计可领\n"
                "expect text awardCountTexts[0] x 100\n"
                "expect text awardCountTexts[6] x 3000\n"
                "click sureBtns[0]\n"
                "wait 0.5\n"
                "expect active yiLingQuObj[0]\n"
                "expect inactive sureBtns[0]\n"
                "expect active nextLingQuObj[1]\n"
                "expect sound coin\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start + 100);
  EXPECT_EQ(LastAlert(), "100 金币，奖励已发放~");

  // A press that reaches a rung that is not claimable (the button is hidden) pays nothing.
  auto* panel = Find<UISignPanel>("UISignPanel");
  ASSERT_TRUE(panel);
  LogCapture log;
  // Calls the handler directly because a script click needs a visible button. Rung 1 is not due
  // yet, rung 0 is already claimed and 42 lies outside the ladder.
  panel->OnClickSingInBtn(1);
  panel->OnClickSingInBtn(0);
  panel->OnClickSingInBtn(42);
  EXPECT_TRUE(log.Contains("未到签到时间，请明日再试"));
  EXPECT_EQ(Coins(), start + 100);
}

TEST_F(SignPanel, ALaterDayOffersTheNextRungAndAFullLadderStartsAgain) {
  // Six claimed days make rung 6 the next one, and a last date before today lets it be claimed now
  // for 3000.
  PlayerPrefs::SetInt(SignInLadder::kDayCountKey, 6);
  PlayerPrefs::SetString(SignInLadder::kLastTimeKey, "03/01/2026");
  const int start = Coins();
  // The reward alert is dismissed before the panel is closed, and the last wait lets the panel
  // finish closing so that Find returns null.
  ASSERT_EQ(Run("open Popups/UISignPanel\nwait 0.5\nclick sureBtns[6]\nwait 0.5\n"
                "expect active yiLingQuObj[6]\nexpect inactive sureBtns[0]\n"
                "click Canvas/AlertPopup/Frame/sureBtn\nwait 0.3\nclick closeBtn\nwait 0.6\n"),
            0)
      << Output();
  EXPECT_EQ(Coins(), start + 3000);
  EXPECT_EQ(GameObject::Find("UISignPanel"), nullptr);

  // With all seven rungs claimed, the next day clears the ladder: rung 0 is claimable again and
  // rung 1 waits.
  SetToday("2026-03-08");
  EXPECT_EQ(Run("open Popups/UISignPanel\nwait 0.5\nexpect active sureBtns[0]\nexpect active nextLingQuObj[1]\n"
                "expect inactive yiLingQuObj[0]\n"),
            0)
      << Output();
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The lobby's sign-in button carries a dot while today's rung waits, and loses it once claimed
// until the next day.
TEST_F(SignPanel, TheLobbyMarksTheSignInButtonWhileARewardWaits) {
  ASSERT_EQ(Run("frames 2\nexpect active Canvas/downBar/signBtn/signRewardDot\n"
                "open Popups/UISignPanel\nwait 0.5\nclick sureBtns[0]\nwait 0.5\n"
                "click Canvas/AlertPopup/Frame/sureBtn\nwait 0.3\nclick closeBtn\nwait 0.6\n"
                "expect inactive Canvas/downBar/signBtn/signRewardDot\n"),
            0)
      << Output();
  // The new date is later although its month and day are smaller: stored as text, 01/05/2027 sorts
  // before 03/07/2026. The dot has to return within two frames, without the panel being opened.
  SetToday("2027-01-05");
  EXPECT_EQ(Run("frames 2\nexpect active Canvas/downBar/signBtn/signRewardDot\n"), 0) << Output();
}

}  // namespace
}  // namespace mg::test
