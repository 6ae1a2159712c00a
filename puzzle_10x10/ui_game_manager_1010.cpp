#include "puzzle_10x10/ui_game_manager_1010.h"

#include <algorithm>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/popup.h"
#include "lobby/coins_system.h"
#include "lobby/sound_settings.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"

namespace mg {
namespace {

// Scores and balances read like every counter of the collection: "12,340", never below 0.
void SetNumber(const Ref<Text>& ref, int value) { ui::SetText(ref, FormatThousands(std::max(value, 0))); }

void Play(const Ref<AudioSource>& ref) {
  if (AudioSource* source = ref.Get()) source->Play();
}

}  // namespace

UIGameManager1010* UIGameManager1010::Ins = nullptr;

int UIGameManager1010::MaxScore() {
  // A stored value that is not a count is logged by the store and reads as 0.
  return Engine::Current().prefs().GetInt(kMaxScoreKey, 0, kCountRange);
}

void UIGameManager1010::SetMaxScore(int value) { PlayerPrefs::SetInt(kMaxScoreKey, value); }

void UIGameManager1010::Awake() { Ins = this; }

void UIGameManager1010::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void UIGameManager1010::Start() {
  float volume = SoundSettings::EffectVolume();
  for (const Ref<AudioSource>* source : {&addScore, &eleAudio, &loseAudio, &winAudio, &placeAudio, &reviveAudio})
    if (AudioSource* s = source->Get()) s->volume = volume;
  curScore = 0;
  ShowScore();
  SetNumber(maxScoreText, MaxScore());
  if (ADSDK::Ins) ADSDK::Ins->ShowBanner();
  if (GameController1010* board = GameController1010::Ins) board->StartGame();
}

void UIGameManager1010::ShowScore() { SetNumber(scoreText, curScore); }

void UIGameManager1010::SetScore(int points) {
  Play(eleAudio);
  curScore += points;
  ShowScore();
  // The counter swells and settles with each gain, so the eye goes from the board to it.
  if (Text* text = scoreText.Get()) {
    Transform* t = text->transform();
    KillTweensOf(t);
    t->SetLocalScale({1.2f, 1.2f, 1});
    DOScale(t, 1.0f, 0.25f).SetEase(Ease::OutQuad);
  }
}

void UIGameManager1010::PlayScoreAudio() { Play(addScore); }

void UIGameManager1010::PlayPlaceAudio() { Play(placeAudio); }

void UIGameManager1010::ShowFuHuoPanel() {
  SetNumber(fuHuoScoreText, curScore);
  ui::SetText(fuHuoCoinsText, "拥有金币：" + FormatThousands(std::max(CoinsSystem::Instance().coins(), 0)));
  ui::SetActive(fuHuoPanel, true);
  GrowInCard(fuHuoPanel.Get());
}

void UIGameManager1010::CloseFuHuoPanel() {
  ui::SetActive(fuHuoPanel, false);
  GameOver();
}

void UIGameManager1010::GameOver() {
  bool record = curScore >= MaxScore();
  // One sound says how the game ended: the fanfare for a best score, else the lose sound. (The
  // fanfare used to follow the lose sound of the declined revive, whatever the score.)
  Play(record && curScore > 0 ? winAudio : loseAudio);
  ui::SetActive(gameOverPanel, true);
  GrowInCard(gameOverPanel.Get());
  if (ADSDK::Ins) ADSDK::Ins->ShowCustomAd();
  ui::SetActive(newRecordObj, record);
  if (record) SetMaxScore(curScore);
  SetNumber(gameOverScoreText, curScore);
  SetNumber(gameOverMaxScoreText, MaxScore());
  SetNumber(maxScoreText, MaxScore());
}

void UIGameManager1010::HideCustomAd() {
  if (ADSDK::Ins) ADSDK::Ins->HideCustomAd();
  ui::SetActive(gameOverPanel, false);
}

void UIGameManager1010::OnClickReStart() {
  HideCustomAd();
  curScore = 0;
  ShowScore();
  if (GameController1010* board = GameController1010::Ins) board->StartGame();
}

void UIGameManager1010::OnClickFuHuoFree() {
  if (!ADSDK::Ins) return;
  Ref<UIGameManager1010> self(this);
  ADSDK::Ins->ShowAudio(
      [self] {
        if (UIGameManager1010* ui = self.Get()) ui->OnFuHuoSuccess();
      },
      nullptr);
}

void UIGameManager1010::OnClickFuHuoGlod() {
  if (CoinsSystem::Instance().coins() > kReviveCoins) {
    CoinsSystem::Instance().SpendCoins(kReviveCoins);
    OnFuHuoSuccess();
    return;
  }
  OnClickFuHuoFree();
}

void UIGameManager1010::OnFuHuoSuccess() {
  Play(reviveAudio);
  ui::SetActive(fuHuoPanel, false);
  if (GameController1010* board = GameController1010::Ins) board->FuHuoGoOnGame();
}

void UIGameManager1010::QuitGame() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  HideCustomAd();
}

}  // namespace mg
