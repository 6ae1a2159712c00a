/*
 * Passes the typed code and the popup's two lists to RedeemCodes and shows the message that comes
 * back, whether or not the code was accepted. The used codes are loaded and stored through
 * RedeemCodes too, with no copy kept here. On each enable the close button is hidden and a delayed
 * call brings it back.
 */
#include "lobby/rewards/ui_wx_dui_huan_ma.h"

#include "lobby/rewards/redeem_codes.h"
#include "lobby/rewards/reward_feedback.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/input_field.h"

namespace mg {

std::vector<std::string> UIWxDuiHuanMa::duiHuanLingQu() { return RedeemCodes::LoadUsed(); }

void UIWxDuiHuanMa::SetDuiHuanLingQu(const std::vector<std::string>& used) { RedeemCodes::StoreUsed(used); }

void UIWxDuiHuanMa::Start() {
  Popup::Start();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseButtonPressed(); });
  if (sureBtn) sureBtn->onClick.AddListener([this] { OnCheckDuiHuanClicked(); });
}

void UIWxDuiHuanMa::OnEnable() {
  // The close button comes a moment later, so a hasty tap does not dismiss the offer.
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  Invoke("InvokeSetActive", kCloseDelay, [this] { InvokeSetActive(); });
}

void UIWxDuiHuanMa::InvokeSetActive() {
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void UIWxDuiHuanMa::OnCheckDuiHuanClicked() {
  InputField* field = DuiHuanMaInputField.Get();
  if (!field) {
    LogError("rewards: the redeem popup has no input field");
    return;
  }
  RedeemOutcome outcome = RedeemCodes::Redeem(field->text(), duiHuanMaList, duiHuanMaProCountList);
  if (outcome.result == RedeemResult::Redeemed) RewardFeedback::PlayCoinSound();
  RewardFeedback::ShowAlert(outcome.message);
  // A refused code stays in the field so that the player can correct it; a redeemed one is
  // cleared.
  if (outcome.result == RedeemResult::Redeemed) field->SetText("");
}

void UIWxDuiHuanMa::OnCloseButtonPressed() { Close(); }

}  // namespace mg
