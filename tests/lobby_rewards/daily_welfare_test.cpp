/*
 * Checks the once-a-day welfare claim, which goes by whether today's date text equals the stored
 * one, not by the time elapsed.
 */
#include "lobby/rewards/daily_welfare.h"

#include <gtest/gtest.h>

#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {
namespace {

using DailyWelfareRules = RewardsTest;

TEST_F(DailyWelfareRules, OneClaimPerCalendarDay) {
  struct Step {
    const char* day;
    bool claimable;
  };
  EXPECT_FALSE(PlayerPrefs::HasKey(DailyWelfare::kClaimDateKey));
  SetToday("2026-03-07", 8);
  EXPECT_TRUE(DailyWelfare::IsCanFreeAward());
  DailyWelfare::Grant();
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(PlayerPrefs::GetString(DailyWelfare::kClaimDateKey), "26-03-07");
  // The stored text is "26-03-07". 2026-03-06 gives a different text and is claimable, while
  // 2126-03-07 gives the same text and is not.
  const Step steps[] = {
      {"2026-03-07", false}, {"2026-03-08", true}, {"2026-03-06", true},  // moved back: new day
      {"2126-03-07", false},                                             // two-digit year text
  };
  for (const Step& s : steps) {
    SetToday(s.day, 23);
    EXPECT_EQ(DailyWelfare::IsCanFreeAward(), s.claimable) << s.day;
  }
}

}  // namespace
}  // namespace mg::test
