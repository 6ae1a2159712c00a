/*
 * Freezes the game by setting the time scale to 0 and lets the player resume, restart or go home.
 * Open and Close are paired through isOn, so a repeated call of either does nothing. Closing
 * restores the speed the current volley had.
 */
#include "brick_ball/ui/popup_pause.h"

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "host_bridge/adsdk.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"

namespace mg::brickball {

// Without a player there is no volley speed to return to, so the normal scale of 1 is used.
void ResumeVolleySpeed() {
  Player* player = Player::instance();
  Time::SetTimeScale(player ? static_cast<float>(player->volleySpeed) : 1.0f);
}

void PopupPause::Open() {
  if (isOn) return;
  isOn = true;
  Time::SetTimeScale(0);
  if (textBest) textBest->text = Utility::ChangeThousandsSeparator(GameData::BestScore());
  gameObject()->SetActive(true);
}

void PopupPause::Close() {
  // Without this check, closing a popup that is not open would still play the sound and change the
  // time scale.
  if (!isOn) return;
  isOn = false;
  PlayEffect(SoundList::sound_common_btn_in);
  ResumeVolleySpeed();
  gameObject()->SetActive(false);
}

void PopupPause::Click_Home() {
  PlayEffect(SoundList::sound_common_btn_in);
  if (PlayManager* state = PlayManager::Instance()) {
    state->LoadScene(Data::scene_home);
    state->SetIsTouch(false);
  }
  if (ADSDK::Ins) ADSDK::Ins->ShowBanner();
}

void PopupPause::Click_Again() {
  PlayEffect(SoundList::sound_common_btn_in);
  if (PlayManager* state = PlayManager::Instance()) state->LoadScene(Data::scene_play);
  PlayEffect(SoundList::sound_play_sfx_in);
}

}  // namespace mg::brickball
