/*
 * Stops the game at a game over and offers a revive for a rewarded video. Open marks the game as
 * over, fades the popup in and starts a coroutine that counts the score up and then reveals the
 * decline button. From there a watched video continues the game, while declining closes the popup
 * and shows the result screen. UIReset sets the zero scales and alpha that the opening animations
 * start from, so it belongs before Open.
 */
#include "brick_ball/ui/popup_continue.h"

#include <string>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {

void PopupContinue::UIReset() {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (btnNoThanks) btnNoThanks->transform()->SetLocalScale({0, 0, 0});
  if (popupBg) popupBg->transform()->SetLocalScale({0, 0, 0});
}

void PopupContinue::Open() {
  PlayEffect(SoundList::sound_continue_sfx_default);
  CtrGame* game = CtrGame::instance();
  if (game) game->isGameOver = true;
  if (textTurn) textTurn->text = std::to_string(game ? game->turnCount : 1);
  if (textScore) textScore->text = std::to_string(0);
  gameObject()->SetActive(true);
  if (canvasGroup) {
    // Stops a closing fade that is still running, whose end would deactivate the popup just
    // opened.
    KillTweensOf(canvasGroup.Get());
    DOFade(canvasGroup.Get(), 1, 0.15f).SetEase(Ease::OutCubic);
  }
  if (popupBg) DOScale(popupBg->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
  StartCoroutine(ScoreAnimCo());
}

// A tween moves shownScore_ from 0 to the score while the loop copies it into the text each frame.
// Both last 0.5 s, so a score of 3000 reads about 1500 after 0.25 s.
Routine PopupContinue::ScoreAnimCo() {
  PlayManager* state = PlayManager::Instance();
  int score = state ? state->score : 0;
  shownScore_ = 0;
  DOVirtual::Float(this, 0, static_cast<float>(score), 0.5f, [this](float v) { shownScore_ = v; }).SetEase(Ease::Linear);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffectLoop(SoundList::sound_result_sfx_score);
  for (float elapsed = 0; elapsed < 0.5f; elapsed += Time::deltaTime()) {
    if (textScore) textScore->text = Utility::ChangeThousandsSeparator(static_cast<int>(shownScore_));
    co_await WaitForNextFrame{};
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->StopEffectLoop();
  // The loop may end on a frame short of the full value, so the exact score is written once more.
  if (textScore) textScore->text = Utility::ChangeThousandsSeparator(score);
  // The decline button therefore starts to grow about 1.5 s after opening.
  co_await WaitForSeconds{1};
  if (btnNoThanks) DOScale(btnNoThanks->transform(), 1.0f, 0.25f).SetEase(Ease::OutCubic);
}

void PopupContinue::Click_Continue() {
  // Blocks a second video request while one is under way. A failure clears the flag so the player
  // can try again; success leaves it set.
  if (isClick) return;
  isClick = true;
  Ref<PopupContinue> self = this;
  ADManager::Instance()->ShowRewardedVideo(
      [self] {
        if (!self) return;
        if (CtrGame* game = CtrGame::instance()) game->Continue();
        if (self->buttonContinue) self->buttonContinue->SetActive(false);
      },
      [self](const std::string& message) {
        if (self) self->isClick = false;
        Log("result:" + message + " ");
      });
}

void PopupContinue::Click_NoThanks() {
  PlayEffect(SoundList::sound_common_btn_close);
  Close();
  // Called at once, so the result screen is requested while this popup is still fading out.
  if (CtrGame* game = CtrGame::instance()) game->ShowGameOverUI();
}

void PopupContinue::Close() {
  // With no group to fade, the popup is hidden immediately; otherwise it stays active until the
  // 0.15 s fade ends.
  if (!canvasGroup) {
    gameObject()->SetActive(false);
    return;
  }
  KillTweensOf(canvasGroup.Get());
  GameObject* obj = gameObject();
  DOFade(canvasGroup.Get(), 0, 0.15f).SetEase(Ease::OutCubic).OnComplete([obj] { obj->SetActive(false); });
}

}  // namespace mg::brickball
