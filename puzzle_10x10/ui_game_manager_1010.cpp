#include "puzzle_10x10/ui_game_manager_1010.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host_bridge/adsdk.h"
#include "lobby/card_rows.h"
#include "lobby/popup.h"
#include "lobby/coins_system.h"
#include "lobby/game_rewards.h"
#include "lobby/leave_question.h"
#include "lobby/sound_settings.h"
#include "puzzle_10x10/figures_item.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "puzzle_10x10/puzzle_1010_scene.h"
#include "puzzle_10x10/run_store_1010.h"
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

bool VideoAvailable() { return ADSDK::Ins && ADSDK::Ins->IsRewardedVideoAvailable(); }

// The revive card's video button with the space under it.
constexpr float kReviveRowPitch = 165;

}  // namespace

UIGameManager1010* UIGameManager1010::Ins = nullptr;

int UIGameManager1010::MaxScore() {
  // A stored value that is not a count is logged by the store and reads as 0.
  return Engine::Current().prefs().GetInt(kMaxScoreKey, 0, kCountRange);
}

void UIGameManager1010::SetMaxScore(int value) { PlayerPrefs::SetInt(kMaxScoreKey, value); }

void UIGameManager1010::Awake() { Ins = this; }

void UIGameManager1010::OnDestroy() {
  // A newer manager may already have set Ins in its Awake; the old one must not clear it.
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
  ResumeRun();
}

void UIGameManager1010::ResumeRun() {
  GameController1010* board = GameController1010::Ins;
  std::optional<Run1010> run = RunStore1010::Load();
  if (!board || !run) return;
  board->RestoreBoard(run->board);
  for (size_t i = 0; i < board->ItemsList.size() && i < run->tray.size(); ++i)
    if (FiguresItem* slot = board->ItemsList[i].Get()) slot->Init(run->tray[i].figure, run->tray[i].color);
  curScore = run->score;
  ShowScore();
  // A run kept with nothing left to place comes back to its revive offer.
  board->CheckGameOver();
}

void UIGameManager1010::KeepRun() {
  GameController1010* board = GameController1010::Ins;
  if (!board || !RunInProgress()) return;
  Run1010 run;
  run.board = board->ChessBrickArr;
  for (size_t i = 0; i < board->ItemsList.size() && i < run.tray.size(); ++i)
    if (FiguresItem* slot = board->ItemsList[i].Get()) run.tray[i] = {slot->figureIndex, slot->ColorIndex};
  run.score = curScore;
  RunStore1010::Save(run);
}

bool UIGameManager1010::RunInProgress() const {
  GameController1010* board = GameController1010::Ins;
  if (!board) return false;
  if (GameObject* over = gameOverPanel.Get(); over && over->activeSelf()) return false;
  return curScore > 0 || !board->BoardEmpty();
}

void UIGameManager1010::OnClickHome() {
  GameController1010* board = GameController1010::Ins;
  if (!RunInProgress() || (board && board->isGameOver)) {
    puzzle1010::ReturnToLobby();
    return;
  }
  AskBeforeLeaving(kRunKeptText, puzzle1010::ReturnToLobby);
}

void UIGameManager1010::ShowScore() { SetNumber(scoreText, curScore); }

void UIGameManager1010::SetScore(int points) {
  Play(eleAudio);
  curScore += points;
  ShowScore();
  // The counter swells and settles with each gain, so the eye goes from the board to it.
  if (Text* text = scoreText.Get()) {
    Transform* t = text->transform();
    // A second gain within 0.25 seconds would leave two tweens on one scale, so the old one goes
    // before the jump to 1.2.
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
  // Where no video can be shown the coins and giving up are the ways on; the card closes up.
  ui::SetRowShown(fuHuoFreeBtn.Get(), VideoAvailable(), kReviveRowPitch);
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
  RunStore1010::Clear();  // the run is over: the next visit starts a new one
  ui::SetActive(newRecordObj, record);
  if (record) SetMaxScore(curScore);
  // A game that scored nothing was not played: it pays nothing.
  int reward = curScore > 0 ? rewards::Pay(record ? rewards::kPuzzle1010.record : rewards::kPuzzle1010.loss) : 0;
  ui::SetText(gameOverGoldText, "+ " + std::to_string(reward));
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
  RunStore1010::Clear();
  curScore = 0;
  ShowScore();
  if (GameController1010* board = GameController1010::Ins) board->StartGame();
}

void UIGameManager1010::OnClickFuHuoFree() {
  if (!ADSDK::Ins) return;
  // The reward may arrive after the scene is gone; the reference then gives null and nothing is
  // revived.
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
  if (!VideoAvailable()) {
    ui::SetText(fuHuoCoinsText, "金币不足");
    return;
  }
  OnClickFuHuoFree();
}

void UIGameManager1010::OnFuHuoSuccess() {
  Play(reviveAudio);
  ui::SetActive(fuHuoPanel, false);
  if (GameController1010* board = GameController1010::Ins) board->FuHuoGoOnGame();
  KeepRun();
}

void UIGameManager1010::QuitGame() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  HideCustomAd();
}

}  // namespace mg
