#pragma once
// The once-a-day side-bar welfare: 100 coins per calendar day, the day of the last claim kept
// as "yy-MM-dd" text of the runtime's clock and compared as text.
#include <string>

namespace mg {

class DailyWelfare {
 public:
  static constexpr const char* kClaimDateKey = "MOLTADyGetAwardDataTime";
  static constexpr int kAward = 100;

  // True unless today's claim is stored (also true before the first claim).
  static bool IsCanFreeAward();
  // Stores today as the claim day, whatever the value.
  static void SetIsCanFreeAward(bool value);
  static std::string Today();
  // Pays the day's coins and stores the claim.
  static void Grant();
};

}  // namespace mg
