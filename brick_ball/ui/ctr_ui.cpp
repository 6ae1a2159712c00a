/*
 * Keeps the play scene's readouts and buttons in step with the game. The game pushes turn, score
 * and ball count in through the setters, while Update polls for what can change by itself: the
 * window's shape and whether the volley may be sped up. Presses go the other way, to Player or to
 * a popup. The running score and the bonus counts live in PlayManager, not here, so the score
 * label is an animation that trails behind the real total.
 */
#include "brick_ball/ui/ctr_ui.h"

#include <algorithm>
#include <climits>
#include <string>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/rocket.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/combo_effect.h"
#include "brick_ball/ui/popup_continue.h"
#include "brick_ball/ui/popup_pause.h"
#include "lobby/confirm_popup.h"
#include "lobby/popup_host.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/text_mesh.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"

namespace mg::brickball {

void CtrUI::Awake() {
  if (_ComboEffectText) _ComboEffectText->UIReset();
  if (_PopupContinue) _PopupContinue->UIReset();
  SetReturnBallButton(false);
  SetResolutionScreen();
}

void CtrUI::Start() {
  // The device settings: a steady 60 frames and a screen that stays on.
  if (Engine* engine = Engine::TryCurrent()) engine->SetScreenSleepTimeout(Engine::kNeverSleep);
}

void CtrUI::Update() {
  // A window resized while playing keeps the field in view.
  SetResolutionScreen();
  ShowSpeedUp();
}

// Runs each frame and again right after a press, so the label names the next speed at once: at
// volleySpeed 1 it offers ×2. SetActive is called only when the offer changes.
void CtrUI::ShowSpeedUp() {
  if (!btnSpeedUp) return;
  Player* player = Player::instance();
  bool offer = player && player->CanSpeedUp();
  if (offer && textSpeedUp) textSpeedUp->text = "加速 ×" + std::to_string(player->volleySpeed + 1);
  if (btnSpeedUp->activeSelf() != offer) btnSpeedUp->SetActive(offer);
}

void CtrUI::Click_SpeedUp() {
  Player* player = Player::instance();
  if (!player || !player->CanSpeedUp()) return;
  PlayEffect(SoundList::sound_common_btn_in);
  player->SpeedUp();
  ShowSpeedUp();
}

void CtrUI::SetResolutionScreen() {
  if (!mainCamera) return;
  Vec2i screen = Engine::Current().screenSize();
  // A window without height would mean a division by zero, so the camera keeps its last size. The
  // casts matter too: 1080 by 1920 gives 0.5625, where whole-number division would give 0.
  if (screen.y <= 0) return;
  mainCamera->orthographicSize = rules::CameraSize(static_cast<float>(screen.x) / static_cast<float>(screen.y));
}

void CtrUI::SetTurn(int num) {
  if (textTurn) textTurn->text = std::to_string(num);
}

void CtrUI::AddScore(int num) {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  float from = static_cast<float>(state->score);
  // A score that cannot grow further stays at the largest one rather than wrapping negative.
  long long total = static_cast<long long>(state->score) + num;
  // The true score changes at once, before the animation, so anything that reads it in the next
  // half second gets the full total. Adding 1,000 to 2,147,483,000 stops at 2,147,483,647, and a
  // negative sum stops at 0.
  state->score = static_cast<int>(std::clamp(total, 0LL, static_cast<long long>(INT_MAX)));
  float to = static_cast<float>(state->score);
  isScoreAnim = true;
  // Points that arrive during a count replace the running tween, or two of them would write the
  // label in turn. The new one starts from the total before this addition, not from the number on
  // show.
  KillTweensOf(this);
  DOVirtual::Float(this, from, to, 0.5f, [this](float v) {
    shownScore_ = v;
    // Adding a half rounds to the nearest whole, so 99.6 reads 100. The cap is needed because the
    // largest int becomes 2,147,483,648 as a float, which no longer fits the cast back.
    if (textScore) textScore->text = Utility::ChangeThousandsSeparator(static_cast<int>(std::min(v + 0.5, 2147483647.0)));
  }).SetEase(Ease::OutCubic).SetTarget(this).OnComplete([this] {
    isScoreAnim = false;
    // The tween's float cannot hold every large total exactly: the label ends on the total.
    if (PlayManager* s = PlayManager::Instance(); s && textScore) textScore->text = Utility::ChangeThousandsSeparator(s->score);
  });
}

void CtrUI::SetBallCount(int ballCount) {
  if (textBallCount) textBallCount->text = Prefixed("x", std::to_string(ballCount));
}

void CtrUI::SetReturnBallButton(bool value) {
  if (!btnReturnBall) return;
  Transform* t = btnReturnBall->transform();
  // A grow still running would pull the button back up after it is set to zero size.
  KillTweensOf(t);
  // A button shrunk to nothing still catches presses all over the screen (its inverse
  // transform is not finite): hidden, it is switched off so the first aim of a game is not lost.
  btnReturnBall->SetActive(value);
  if (value)
    DOScale(t, 1.0f, 0.1f).SetEase(Ease::OutCubic);
  else
    t->SetLocalScale({0, 0, 0});
}

void CtrUI::Click_ReturnBall() {
  Player* player = Player::instance();
  // The flag is set before the balls are called back, so a second press during the same return
  // does nothing.
  if (!player || player->isReturnBall) return;
  player->isReturnBall = true;
  PlayEffect(SoundList::sound_play_common_sfx_ballcollect);
  player->ReturnBall();
}

void CtrUI::Click_Pause() {
  PlayEffect(SoundList::sound_common_btn_in);
  if (_PopupPause) _PopupPause->Open();
}

void CtrUI::Click_Home() {
  // One question at a time, and none over an open pause popup, which has a way home of its own.
  if (askingHome_ || (_PopupPause && _PopupPause->isOn)) return;
  PlayEffect(SoundList::sound_common_btn_in);
  BaseScene* service = CurrentPopupService();
  if (!service) return;
  askingHome_ = true;
  Time::SetTimeScale(0);
  Ref<CtrUI> self(this);
  service->OpenPopup<ConfirmPopup>(ConfirmPopup::kPath, [self](ConfirmPopup* popup) {
    popup->Ask("本局进度不会保存，确定返回主页吗？", "返回主页", "继续游戏");
    popup->onConfirm = [self] {
      // Yes leaves askingHome_ set, so the home button cannot ask again while the scene is being
      // left.
      if (CtrUI* ui = self.Get(); ui && ui->_PopupPause) ui->_PopupPause->Click_Home();
    };
    popup->onCancel = [self] {
      // Clearing the flag needs this screen to be alive, but the clock was stopped for the whole
      // game, so ResumeVolleySpeed is called either way.
      if (CtrUI* ui = self.Get()) ui->askingHome_ = false;
      ResumeVolleySpeed();
    };
  });
}

void CtrUI::AllClear() {
  if (_ComboEffectText) _ComboEffectText->AllClear();
  if (PlayManager* state = PlayManager::Instance()) ++state->countAllClear;
}

void CtrUI::LuckyBonus() {
  // Counts once until NextTurnReady clears the flag, however often the bonus is triggered in a
  // turn.
  if (isLucky) return;
  isLucky = true;
  if (_ComboEffectText) _ComboEffectText->Lucky();
  if (PlayManager* state = PlayManager::Instance()) ++state->countLuckyBonus;
}

TextMesh* CtrUI::BallCountLabel() const { return textBallCount.Get(); }
ButtonRocket* CtrUI::Rocket() const { return buttonRocket.Get(); }

// Reading the flag uses it up: the first call after an all clear returns true and keeps the
// running count. A call that finds no flag ends the run by setting the count to 0.
bool CtrUI::TakeAllClear() {
  ComboEffectText* banner = _ComboEffectText.Get();
  if (!banner) return false;
  if (banner->isAllClear) {
    banner->isAllClear = false;
    return true;
  }
  banner->allClearCount = 0;
  return false;
}

// False tells the caller that there is no popup to wait for.
bool CtrUI::OpenRevive() {
  if (!_PopupContinue) return false;
  _PopupContinue->Open();
  return true;
}

void CtrUI::CloseRevive() {
  if (_PopupContinue) _PopupContinue->Close();
}

void CtrUI::ShowCombo(Vec3 position) {
  CtrPool* pools = CtrPool::instance();
  if (!pools) return;
  if (GameObject* fx = PoolManager::Spawn(pools->pComboEffect, position))
    if (auto* combo = fx->GetComponent<ComboEffect>()) combo->SetCombo();
}

void CtrUI::NextTurnReady() {
  isLucky = false;
  if (buttonRocket) buttonRocket->CheckRocketCoolTime();
}

}  // namespace mg::brickball
