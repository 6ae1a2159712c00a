#include "lobby/rewards/reward_feedback.h"

#include "lobby/alert_popup.h"
#include "lobby/lobby_scene.h"
#include "lobby/play_sound.h"
#include "lobby/popup_host.h"
#include "runtime/log.h"

namespace mg::RewardFeedback {

void ShowAlert(const std::string& text) {
  // The reward popups live in the lobby; the program-wide host only stands in when a test or
  // a tool opens them elsewhere.
  BaseScene* service = LobbyScene::Ins ? static_cast<BaseScene*>(LobbyScene::Ins) : CurrentPopupService();
  if (!service) {
    LogError("rewards: no popup service for the alert \"" + text + "\"");
    return;
  }
  service->OpenPopup<AlertPopup>("Popups/AlertPopup", [text](AlertPopup* p) { p->SetText(text); }, true);
}

void PlayCoinSound() { PlaySound::Play(kCoinSound); }

}  // namespace mg::RewardFeedback
