#pragma once
// The daily sign-in popup ("Popups/UISignPanel"): seven rungs, each showing its reward and one
// of three looks (claimable button, claimed marker, "later" marker). The rules live in
// SignInLadder; this popup wires the buttons and shows the rungs.
#include <array>
#include <vector>

#include "lobby/popup.h"
#include "lobby/rewards/sign_in_ladder.h"
#include "runtime/object.h"

namespace mg {

class Button;
class GameObject;
class Text;

class UISignPanel : public Popup {
 public:
  Ref<Button> closeBtn;
  std::vector<Ref<Text>> awardCountTexts;
  std::vector<Ref<Button>> sureBtns;
  std::vector<Ref<GameObject>> yiLingQuObj;
  std::vector<Ref<GameObject>> nextLingQuObj;
  std::array<int, SignInLadder::kRungCount> awardsList = SignInLadder::kAwards;

  static bool IsSignedIn() { return SignInLadder::IsSignedIn(); }
  static void SetIsSignedIn(bool v) { SignInLadder::SetIsSignedIn(v); }
  static std::string LastSignedInDay() { return SignInLadder::LastSignedInDay(); }
  static void SetLastSignedInDay(const std::string& day) { SignInLadder::SetLastSignedInDay(day); }
  int alreadyDayCount() const { return SignInLadder::alreadyDayCount(); }
  void SetAlreadyDayCount(int count) { SignInLadder::SetAlreadyDayCount(count); }

  void Start() override;
  void UpdateSginDate();
  int GetSignInStatus(int index) const { return SignInLadder::GetSignInStatus(index); }
  void UpdateContext();
  void OnClickSingInBtn(int index);
  void OnSignSuccess(int index);
  void OnCloseButtonPressed();
};

}  // namespace mg
