#include "lobby/rewards/sign_in_ladder.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {
namespace {

class SignIn : public RewardsTest {
 protected:
  // One letter per rung: C claimed, N claimable now, L later.
  static std::string Looks() {
    std::string looks;
    for (int i = 0; i < SignInLadder::kRungCount; ++i) {
      const int s = SignInLadder::GetSignInStatus(i);
      looks += s == SignInLadder::kClaimed ? 'C' : s == SignInLadder::kClaimable ? 'N' : 'L';
    }
    return looks;
  }
};

// Each visit: the popup opens on a day, shows its rungs, the player presses one rung (or
// none), which pays something or nothing, and the rungs change.
struct Visit {
  const char* day;
  const char* looksOnOpening;
  int press;  // -1: none
  int paid;
  const char* looksAfter;
};

TEST_F(SignIn, TheLadderOverASequenceOfDays) {
  const Visit visits[] = {
      {"2026-03-01", "NLLLLLL", 0, 100, "CLLLLLL"},   // first opening ever
      {"2026-03-01", "CLLLLLL", 1, 0, "CLLLLLL"},     // same day: nothing more
      {"2026-03-01", "CLLLLLL", 0, 0, "CLLLLLL"},
      {"2026-03-05", "CNLLLLL", 1, 300, "CCLLLLL"},   // skipped days do not reset
      {"2026-03-09", "CCNLLLL", 2, 500, "CCCLLLL"},
      {"2026-03-10", "CCCNLLL", 4, 0, "CCCNLLL"},     // only the next rung pays
      {"2026-03-10", "CCCNLLL", 3, 666, "CCCCLLL"},
      {"2026-03-11", "CCCCNLL", 4, 888, "CCCCCLL"},
      {"2026-03-12", "CCCCCNL", 5, 1688, "CCCCCCL"},
      {"2026-03-13", "CCCCCCN", 6, 3000, "CCCCCCC"},
      {"2026-03-13", "CCCCCCC", 0, 0, "CCCCCCC"},     // full ladder for the rest of the day
      {"2026-03-14", "NLLLLLL", -1, 0, "NLLLLLL"},    // a later day starts again
      {"2026-03-14", "NLLLLLL", 0, 100, "CLLLLLL"},
      {"2026-02-20", "CNLLLLL", 1, 300, "CCLLLLL"},   // a date moved back is a new day too
  };
  int coins = Coins();
  for (const Visit& v : visits) {
    SCOPED_TRACE(std::string(v.day) + " press " + std::to_string(v.press));
    SetToday(v.day);
    SignInLadder::UpdateSginDate();
    EXPECT_EQ(Looks(), v.looksOnOpening);
    const int paid = v.press >= 0 ? SignInLadder::SignIn(v.press) : 0;
    EXPECT_EQ(paid, v.paid);
    coins += paid;
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Looks(), v.looksAfter);
  }
}

TEST_F(SignIn, StoresItsKeysAsTheLobbyKeepsThem) {
  SetToday("2026-03-07");
  SignInLadder::UpdateSginDate();
  EXPECT_EQ(PlayerPrefs::GetInt(SignInLadder::kSignedTodayKey, -1), 0);
  SignInLadder::SignIn(0);
  EXPECT_EQ(PlayerPrefs::GetInt(SignInLadder::kSignedTodayKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SignInLadder::kDayCountKey), 1);
  EXPECT_EQ(PlayerPrefs::GetString(SignInLadder::kLastTimeKey), "03/07/2026");
}

TEST_F(SignIn, LogsItsStepsWithTheFixedTexts) {
  LogCapture log;
  SignInLadder::UpdateSginDate();
  EXPECT_EQ(SignInLadder::GetSignInStatus(0), SignInLadder::kClaimable);
  EXPECT_TRUE(log.Contains("更新签到天数"));
  EXPECT_TRUE(log.Contains("签到状态 ：0 ，已签到天数：0 ，今日： False"));
  SignInLadder::SignIn(0);
  EXPECT_TRUE(log.Contains("签到成功，签到成功的是，是第0 天"));
  SignInLadder::SignIn(1);
  EXPECT_TRUE(log.Contains("未到签到时间，请明日再试"));
  SignInLadder::SetAlreadyDayCount(7);
  SetToday("2026-03-08");
  SignInLadder::UpdateSginDate();
  EXPECT_TRUE(log.Contains("累计七日签到，重置所有签到信息..."));
}

TEST_F(SignIn, DamagedStoredValuesStillLeaveAClaimableRung) {
  struct Case {
    int storedCount;
    const char* looks;
  };
  const Case cases[] = {{-3, "NLLLLLL"}, {99, "NLLLLLL"}, {3, "CCCNLLL"}};
  for (const Case& c : cases) {
    PlayerPrefs::SetInt(SignInLadder::kDayCountKey, c.storedCount);
    PlayerPrefs::SetString(SignInLadder::kLastTimeKey, "garbage");
    PlayerPrefs::SetInt(SignInLadder::kSignedTodayKey, 7);  // only 1 means signed in
    SignInLadder::UpdateSginDate();
    EXPECT_EQ(Looks(), c.looks) << c.storedCount;
  }
  LogCapture log;
  EXPECT_EQ(SignInLadder::SignIn(7), 0);
  EXPECT_EQ(SignInLadder::Claim(-1, 100), 0);
  EXPECT_TRUE(log.ContainsError("rewards: no sign-in rung 7"));
}

}  // namespace
}  // namespace mg::test
