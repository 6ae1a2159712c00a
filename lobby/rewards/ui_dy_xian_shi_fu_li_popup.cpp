/*
 * Shows whether today's welfare can be taken and pays it when the host confirms the side-bar
 * entry. DailyWelfare holds the claimable state; ShowState turns it into button and text on each
 * enable and again after a payment. A press only asks the host, and the grant happens in the
 * callback.
 */
#include "lobby/rewards/ui_dy_xian_shi_fu_li_popup.h"

#include "host_bridge/adsdk.h"
#include "lobby/lobby_scene.h"
#include "lobby/rewards/reward_feedback.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg {

void UIDyXianShiFuLiPopup::Start() {
  Popup::Start();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseButtonPressed(); });
  if (lingQuBtn) lingQuBtn->onClick.AddListener([this] { OnClickGetAward(); });
}

void UIDyXianShiFuLiPopup::OnEnable() { ShowState(); }

void UIDyXianShiFuLiPopup::ShowState() {
  const bool claimable = IsCanFreeAward();
  if (lingQuText) lingQuText->text = claimable ? "今日可领取" : "今日已领取";
  if (lingQuBtn) lingQuBtn->interactable = claimable;
}

void UIDyXianShiFuLiPopup::OnClickGetAward() {
  if (!ADSDK::Ins) {
    LogError("rewards: no host bridge for the side-bar entry");
    return;
  }
  // The host can answer after the popup is gone, so the callback reaches it through a Ref: the
  // payment goes ahead, and the repaint is skipped if the Ref is empty.
  Ref<UIDyXianShiFuLiPopup> self(this);
  ADSDK::Ins->OnNavigateToScene(
      [self] {
        // Two presses before the host answers must not pay the day twice.
        if (!DailyWelfare::IsCanFreeAward()) {
          Log("rewards: today's welfare is already paid");
          return;
        }
        DailyWelfare::Grant();
        RewardFeedback::PlayCoinSound();
        if (UIDyXianShiFuLiPopup* popup = self.Get()) popup->ShowState();
        if (LobbyScene::Ins) LobbyScene::Ins->ShowMsg("奖励已发放。");
      },
      nullptr);
}

void UIDyXianShiFuLiPopup::OnCloseButtonPressed() { Close(); }

}  // namespace mg
