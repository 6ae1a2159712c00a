/*
 * Compares the stored claim day with today's text, and Grant pays before it stores the new day.
 */
#include "lobby/rewards/daily_welfare.h"

#include "lobby/coins_system.h"
#include "lobby/rewards/timer_tools.h"
#include "runtime/engine.h"

namespace mg {

std::string DailyWelfare::Today() { return TimerTools::Now().Format("yy-MM-dd"); }

bool DailyWelfare::IsCanFreeAward() {
  if (!PlayerPrefs::HasKey(kClaimDateKey)) return true;
  return PlayerPrefs::GetString(kClaimDateKey, "") != Today();
}

void DailyWelfare::SetIsCanFreeAward(bool /*value*/) { PlayerPrefs::SetString(kClaimDateKey, Today()); }

// Does not look at the stored day itself, so ask IsCanFreeAward first.
void DailyWelfare::Grant() {
  CoinsSystem::Instance().BuyCoins(kAward);
  SetIsCanFreeAward(false);
}

}  // namespace mg
