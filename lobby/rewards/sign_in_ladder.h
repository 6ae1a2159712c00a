#pragma once
// The daily sign-in ladder over the preference store: seven rungs, one claim per calendar
// day, days need not follow each other, and the ladder starts again on a day after the
// seventh claim. Dates are "MM/dd/yyyy" texts of the runtime's clock, compared as text, so a
// device date moved either way counts as a new day.
#include <array>
#include <string>

namespace mg {

class SignInLadder {
 public:
  static constexpr int kRungCount = 7;
  static constexpr std::array<int, kRungCount> kAwards = {100, 300, 500, 666, 888, 1688, 3000};

  // GetSignInStatus answers.
  static constexpr int kLater = 0;
  static constexpr int kClaimable = 1;
  static constexpr int kClaimed = 2;

  static constexpr const char* kSignedTodayKey = "MOLTA.Setting.LobbySignOnToday";
  static constexpr const char* kDayCountKey = "MOLTA.Setting.LobbySignDayCount";
  static constexpr const char* kLastTimeKey = "MOLTA.Setting.LobbySignLastTime";

  static bool IsSignedIn();
  static void SetIsSignedIn(bool signedIn);
  static std::string LastSignedInDay();
  static void SetLastSignedInDay(const std::string& day);
  // Rungs claimed in the current ladder, 0 to 7; a stored value outside that is read clamped.
  static int alreadyDayCount();
  static void SetAlreadyDayCount(int count);

  // Today's date as the ladder stores it.
  static std::string Today();

  // The popup's opening check: a new day clears the signed-today flag, and a full ladder on
  // a new day starts again at rung 0.
  static void UpdateSginDate();
  static int GetSignInStatus(int index);
  // Whether a rung can be claimed today, asked without changing anything (the lobby's dot).
  static bool RewardWaits();
  // Pays and records the claim of a claimable rung; returns its coins, or 0 (logged) when the
  // rung cannot be claimed now.
  static int SignIn(int index);
  // Pays award and records rung index as claimed without asking whether it is claimable;
  // returns the coins paid (0 for an index off the ladder).
  static int Claim(int index, int award);

  static bool IsRung(int index) { return index >= 0 && index < kRungCount; }
};

}  // namespace mg
