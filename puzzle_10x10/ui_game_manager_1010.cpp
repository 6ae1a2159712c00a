#include "puzzle_10x10/ui_game_manager_1010.h"

#include <algorithm>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/popup.h"
#include "lobby/coins_system.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"

namespace mg {
namespace {

void SetText(const Ref<Text>& ref, const std::string& value) {
  if (Text* text = ref.Get()) text->text = value;
}

// Scores and balances read like every counter of the collection: "12,340".
// Never below 0, whatever a damaged store held.
void SetNumber(const Ref<Text>& ref, int value) { SetText(ref, FormatThousands(std::max(value, 0))); }

void SetShown(const Ref<GameObject>& ref, bool on) {
  if (GameObject* obj = ref.Get(); obj && obj->activeSelf() != on) obj->SetActive(on);
}

// A panel comes up the way the collection's popups do: its card grows into place.
void PopIn(const Ref<GameObject>& panel) {
  GameObject* obj = panel.Get();
  Transform* card = obj ? obj->transform()->Find("Card") : nullptr;
  GrowIn(card);
}

void Play(const Ref<AudioSource>& ref) {
  if (AudioSource* source = ref.Get()) source->Play();
}

}  // namespace

UIGameManager1010* UIGameManager1010::Ins = nullptr;

int UIGameManager1010::MaxScore() {
  PrefStore& prefs = Engine::Current().prefs();
  if (!prefs.HasKey(kMaxScoreKey)) return 0;
  const auto& value = prefs.values().at(kMaxScoreKey);
  if (!value.is_number_integer()) {
    LogError(std::string("10x10: the stored best score \"") + kMaxScoreKey + "\" is not a number (" + value.dump() +
             "); it counts as 0");
    return 0;
  }
  return prefs.GetInt(kMaxScoreKey, 0);
}

void UIGameManager1010::SetMaxScore(int value) { PlayerPrefs::SetInt(kMaxScoreKey, value); }

void UIGameManager1010::Awake() { Ins = this; }

void UIGameManager1010::OnDestroy() {
  if (Ins == this) Ins = nullptr;
}

void UIGameManager1010::Start() {
  float volume = static_cast<float>(std::clamp(PlayerPrefs::GetInt("sound_enabled", 0), 0, 1));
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
  SetText(fuHuoCoinsText, "拥有金币：" + FormatThousands(CoinsSystem::Instance().coins()));
  SetShown(fuHuoPanel, true);
  PopIn(fuHuoPanel);
}

void UIGameManager1010::CloseFuHuoPanel() {
  SetShown(fuHuoPanel, false);
  GameOver();
}

void UIGameManager1010::GameOver() {
  bool record = curScore >= MaxScore();
  // One sound says how the game ended: the fanfare for a best score, else the lose sound. (The
  // fanfare used to follow the lose sound of the declined revive, whatever the score.)
  Play(record && curScore > 0 ? winAudio : loseAudio);
  SetShown(gameOverPanel, true);
  PopIn(gameOverPanel);
  if (ADSDK::Ins) ADSDK::Ins->ShowCustomAd();
  SetShown(newRecordObj, record);
  if (record) SetMaxScore(curScore);
  SetNumber(gameOverScoreText, curScore);
  SetNumber(gameOverMaxScoreText, MaxScore());
  SetNumber(maxScoreText, MaxScore());
}

void UIGameManager1010::HideCustomAd() {
  if (ADSDK::Ins) ADSDK::Ins->HideCustomAd();
  SetShown(gameOverPanel, false);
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
  SetShown(fuHuoPanel, false);
  if (GameController1010* board = GameController1010::Ins) board->FuHuoGoOnGame();
}

void UIGameManager1010::QuitGame() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  HideCustomAd();
}

}  // namespace mg
