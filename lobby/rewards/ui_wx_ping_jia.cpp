/*
 * Starts a host review from the confirm button and pays the reward in the host's callback, not on
 * the press. The callback pays first and then updates the lobby and closes the popup, each only if
 * it is still there. The close button stays hidden for kCloseDelay, 2 seconds, after each enable.
 */
#include "lobby/rewards/ui_wx_ping_jia.h"

#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "lobby/lobby_scene.h"
#include "lobby/rewards/reward_feedback.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui_controls/button.h"

namespace mg {

void UIWxPingJia::Start() {
  Popup::Start();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseButtonPressed(); });
  if (sureBtn) sureBtn->onClick.AddListener([this] { OnClickToWxCommon(); });
}

void UIWxPingJia::OnEnable() {
  if (closeBtn) closeBtn->gameObject()->SetActive(false);
  Invoke("InvokeSetActive", kCloseDelay, [this] { InvokeSetActive(); });
}

void UIWxPingJia::InvokeSetActive() {
  if (closeBtn) closeBtn->gameObject()->SetActive(true);
}

void UIWxPingJia::OnClickToWxCommon() {
  if (!ADSDK::Ins) {
    LogError("rewards: no host bridge to start a review");
    return;
  }
  // The host may answer after the popup is gone; the reward is still the player's.
  Ref<UIWxPingJia> self(this);
  ADSDK::Ins->WXTOComment([self] {
    CoinsSystem::Instance().BuyCoins(kAward);
    RewardFeedback::PlayCoinSound();
    RewardFeedback::ShowAlert(std::to_string(kAward) + " 金币，奖励已发放~");
    if (LobbyScene::Ins) LobbyScene::Ins->SetWxCommontActiveButton();
    // The player may have pressed close while the host was busy; isClosing keeps Close from being
    // called again on that popup.
    if (UIWxPingJia* popup = self.Get(); popup && !popup->isClosing()) popup->Close();
  });
}

void UIWxPingJia::OnCloseButtonPressed() { Close(); }

}  // namespace mg
