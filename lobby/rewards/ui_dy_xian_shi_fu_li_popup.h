#pragma once
// The daily side-bar welfare popup ("Popups/UIDYXianDingFuLi"): once a day, after the host
// confirms the app's side-bar entry, it pays 100 coins.
#include "lobby/popup.h"
#include "lobby/rewards/daily_welfare.h"
#include "runtime/object.h"

namespace mg {

class Button;
class Text;

class UIDyXianShiFuLiPopup : public Popup {
 public:
  Ref<Button> closeBtn;
  Ref<Button> lingQuBtn;
  Ref<Text> lingQuText;

  static bool IsCanFreeAward() { return DailyWelfare::IsCanFreeAward(); }
  static void SetIsCanFreeAward(bool value) { DailyWelfare::SetIsCanFreeAward(value); }

  void Start() override;
  void OnEnable() override;
  void OnClickGetAward();
  void OnCloseButtonPressed();

 private:
  // The day's look: claimable or already claimed.
  void ShowState();
};

}  // namespace mg
