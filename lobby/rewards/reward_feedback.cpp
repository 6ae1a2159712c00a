#include "lobby/rewards/reward_feedback.h"

#include "lobby/alert_popup.h"
#include "lobby/lobby_scene.h"
#include "lobby/play_sound.h"
#include "lobby/popup_host.h"
#include "runtime/log.h"

namespace mg::RewardFeedback {

void ShowAlert(const std::string& text) {
  // A host answer may come late, after the player went on to box pushing with the lobby
  // hidden: the alert opens where it can be seen, as the bridge's own alerts do.
  BaseScene* service = CurrentPopupService();
  if (!service) {
    LogError("rewards: no popup service for the alert \"" + text + "\"");
    return;
  }
  service->OpenPopup<AlertPopup>("Popups/AlertPopup", [text](AlertPopup* p) { p->SetText(text); }, true);
}

void PlayCoinSound() { PlaySound::Play(kCoinSound); }

}  // namespace mg::RewardFeedback
