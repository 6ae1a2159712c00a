/*
 * Keeps the sign-in state in three preferences (signed-today flag, claimed count, last claim day),
 * derives each rung's status from them and pays coins for a claim. GetSignInStatus relies on the
 * flag without looking at the date, so UpdateSginDate must run first on a new day. SignIn checks
 * the status and passes on to Claim, which pays and records.
 */
#include "lobby/rewards/sign_in_ladder.h"

#include <algorithm>

#include "lobby/coins_system.h"
#include "lobby/rewards/timer_tools.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg {

bool SignInLadder::IsSignedIn() { return PlayerPrefs::GetInt(kSignedTodayKey, 0) == 1; }

void SignInLadder::SetIsSignedIn(bool signedIn) { PlayerPrefs::SetInt(kSignedTodayKey, signedIn ? 1 : 0); }

std::string SignInLadder::LastSignedInDay() { return PlayerPrefs::GetString(kLastTimeKey, "1111"); }

void SignInLadder::SetLastSignedInDay(const std::string& day) { PlayerPrefs::SetString(kLastTimeKey, day); }

int SignInLadder::alreadyDayCount() {
  const int stored = PlayerPrefs::GetInt(kDayCountKey, 0);
  // A count outside the ladder would leave no rung claimable for ever.
  return std::clamp(stored, 0, kRungCount);
}

void SignInLadder::SetAlreadyDayCount(int count) { PlayerPrefs::SetInt(kDayCountKey, std::clamp(count, 0, kRungCount)); }

std::string SignInLadder::Today() { return TimerTools::Now().Format("MM/dd/yyyy"); }

void SignInLadder::UpdateSginDate() {
  Log("更新签到天数");
  if (LastSignedInDay() != Today()) SetIsSignedIn(false);
  // The flag has to be cleared before this test: after the seventh claim the count is 7 with the
  // flag set, so the ladder stays full until another date clears it.
  if (alreadyDayCount() >= kRungCount && !IsSignedIn()) {
    Log("累计七日签到，重置所有签到信息...");
    SetAlreadyDayCount(0);
  }
}

int SignInLadder::GetSignInStatus(int index) {
  const int count = alreadyDayCount();
  const bool today = IsSignedIn();
  Log("签到状态 ：" + std::to_string(index) + " ，已签到天数：" + std::to_string(count) + " ，今日： " +
      (today ? "True" : "False"));
  // With count 2 and no claim today, rungs 0 and 1 are claimed, 2 is claimable and the rest are
  // later; once rung 2 is claimed, rung 3 waits for another day.
  if (index < count) return kClaimed;
  if (index == count) return today ? kLater : kClaimable;
  return kLater;
}

// Compares the date as well, since the flag may still be an earlier day's until UpdateSginDate
// runs.
bool SignInLadder::RewardWaits() { return LastSignedInDay() != Today() || !IsSignedIn(); }

int SignInLadder::SignIn(int index) {
  if (!IsRung(index)) {
    LogError("rewards: no sign-in rung " + std::to_string(index));
    return 0;
  }
  if (GetSignInStatus(index) != kClaimable) {
    Log("未到签到时间，请明日再试");
    return 0;
  }
  return Claim(index, kAwards[static_cast<size_t>(index)]);
}

int SignInLadder::Claim(int index, int award) {
  if (!IsRung(index)) {
    LogError("rewards: no sign-in rung " + std::to_string(index));
    return 0;
  }
  Log("签到成功，签到成功的是，是第" + std::to_string(index) + " 天");
  CoinsSystem::Instance().BuyCoins(award);
  SetLastSignedInDay(Today());
  SetAlreadyDayCount(alreadyDayCount() + 1);
  SetIsSignedIn(true);
  return award;
}

}  // namespace mg
