/*
 * Copies the final score and turn from PlayManager into the labels whenever the panel is enabled;
 * its two click handlers play the button sound, then ask PlayManager to load the play or home
 * scene.
 */
#include "brick_ball/ui/game_over_panel.h"

#include <string>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/ui/text.h"

namespace mg::brickball {

void GameOverPanel::OnEnable() {
  PlayManager* state = PlayManager::Instance();
  // With no play state the panel opens silently and its labels keep their old text.
  if (!state) return;
  PlayEffect(SoundList::sound_gameover_sfx_default);
  if (textScore) textScore->text = Utility::ChangeThousandsSeparator(state->score);
  if (textTurn) textTurn->text = "第 " + std::to_string(state->turn) + " 回合";
}

void GameOverPanel::Click_Again() {
  PlayEffect(SoundList::sound_common_btn_in);
  if (PlayManager* state = PlayManager::Instance()) state->LoadScene(Data::scene_play);
}

void GameOverPanel::Click_Home() {
  PlayEffect(SoundList::sound_common_btn_in);
  if (PlayManager* state = PlayManager::Instance()) state->LoadScene(Data::scene_home);
}

}  // namespace mg::brickball
