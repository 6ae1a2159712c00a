/*
 * Runs a game from its first row to game over as a chain of short coroutines. Awake restores or
 * resets the state, StartCo spawns the first row and opens input, and each NextTurn locks input,
 * banks the score and lets CtrBlock move its rows. CtrBlock then calls NextTurnMoveEnd, which
 * clears the per-turn state and unlocks. GameOver offers a revive once and otherwise shows the
 * final screen. The HUD, player and field are looked up at each use and may be absent.
 */
#include "brick_ball/ctr_game.h"

#include <algorithm>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/play_hud.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/rocket.h"
#include "host_bridge/adsdk.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "lobby/first_play_tip.h"

namespace mg::brickball {

// Balls still in flight lock the input too, even when isLock is false. Without a Player that last
// test counts as unlocked.
bool CtrGame::IsLock() const {
  if (!isStart || isGameOver || isLock) return true;
  Player* player = Player::instance();
  return player && !player->activeBall.empty();
}

void CtrGame::Awake() {
  // Held until StartCo ends, so no shot can be fired before the first row is on the field.
  isLock = true;
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  state->ResetCounters();
  if (state->isSaveGameStart) {
    // The request is used up here, so the next game starts fresh unless it is set again.
    state->isSaveGameStart = false;
    GameData::SavedGame saved = GameData::ReadSavedGame();
    // A turn below 1 discards the saved score as well: turn 0 with 500 points becomes turn 1 with
    // 0.
    if (saved.turn < 1) {
      LogError("CtrGame: 存档回合 " + std::to_string(saved.turn) + " 无效，从第1回合开始");
      saved = {1, 0};
    }
    turnCount = saved.turn;
    state->score = saved.score;
    if (Player* player = Player::instance()) player->ballCount = player->ballMaxCount = turnCount;
    if (PlayHud* hud = PlayHud::instance()) {
      hud->SetTurn(turnCount);
      // Adds no points, but brings the label up to the restored score, so state->score must be set
      // first.
      hud->AddScore(0);
      // A resumed game has charged its rocket one step per turn it skipped.
      if (ButtonRocket* rocket = hud->Rocket()) {
        // With a reloadMaxCount of 10, turn 4 shows a charge of 4, while turn 10 or later takes
        // the Reload path.
        if (static_cast<float>(turnCount) < rocket->reloadMaxCount) {
          rocket->reloadCount = static_cast<float>(turnCount);
          rocket->SetFillAmount();
        } else {
          rocket->Reload();
        }
      }
    }
  } else {
    state->score = 0;
  }
}

void CtrGame::OnEnable() {
  if (ADSDK::Ins) ADSDK::Ins->ShowBanner();
}

void CtrGame::OnDisable() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
}

void CtrGame::Start() {
  ShowFirstPlayTip("tips.brick_ball", "按住拖动瞄准，松手发射", Icon::ArrowUp);
  StartCoroutine(StartCo());
}

Routine CtrGame::StartCo() {
  if (PlayManager* state = PlayManager::Instance()) state->ShowWallet(false);
  if (Player* player = Player::instance()) player->SetData();
  co_await WaitForSeconds{0.01f};
  if (CtrBlock* field = CtrBlock::instance()) field->SpwanBlock(0, turnCount);
  co_await WaitForSeconds{0.5f};
  isStart = true;
  isLock = false;
}

void CtrGame::NextTurn() {
  isLock = true;
  // Raised before the coroutine starts, because the row spawned at the end of this turn takes its
  // health from it.
  ++turnCount;
  if (PlayHud* hud = PlayHud::instance()) hud->SetTurn(turnCount);
  StartCoroutine(NextTurnCo());
}

Routine CtrGame::NextTurnCo() {
  BankTurnScore();
  co_await WaitForSeconds{0.2f};
  if (CtrBlock* field = CtrBlock::instance()) field->NextTurn(0.2f);
}

// Emptying turnScore makes repeated calls harmless: 30 points are added by the first call and
// nothing by the next, unless more were earned in between.
void CtrGame::BankTurnScore() {
  if (turnScore != 0)
    if (PlayHud* hud = PlayHud::instance()) hud->AddScore(turnScore);
  turnScore = 0;
}

void CtrGame::NextTurnMoveEnd() {
  // Leaves isLock set, so a game that ended while the rows moved does not re-arm the launcher.
  if (isGameOver) return;
  PlayHud* hud = PlayHud::instance();
  if (hud) {
    // Reading the flag also clears it in the HUD, so it is taken once per turn and the answer kept
    // in isAllClear.
    isAllClear = hud->TakeAllClear();
    hud->NextTurnReady();
  }
  // A bonus that landed while the rows moved (an all-clear held back by the lucky banner) is
  // banked with its turn, not dropped.
  BankTurnScore();
  comboCount = 0;
  isLock = false;
  if (Player* player = Player::instance())
    if (GuideLine* guide = player->guideLine.Get()) guide->GuidelineOn();
}

void CtrGame::GameOver() {
  // Later calls change nothing, so the score is banked and the popup opened once per game over.
  if (isGameOver) return;
  Log("GameOver");
  isGameOver = true;
  BankTurnScore();
  if (PlayManager* state = PlayManager::Instance()) state->turn = turnCount;
  if (isContinue) {
    ShowGameOverUI();
    return;
  }
  // The revive is paid by a video: where none can be shown it is not offered at all.
  PlayHud* hud = PlayHud::instance();
  // The tests run left to right, so the popup is opened only if a video can be shown and a HUD
  // exists. If any of them fails, the final screen comes up.
  if (!ADManager::CanShowVideo() || !hud || !hud->OpenRevive()) ShowGameOverUI();
}

void CtrGame::ShowGameOverUI() {
  Log("ShowGameOverUI");
  if (gameOverUIObj) gameOverUIObj->SetActive(true);
}

void CtrGame::Continue() {
  if (isContinue) return;
  // Set before the rows are cleared. GameOver reads it to skip a second offer.
  isContinue = true;
  if (PlayHud* hud = PlayHud::instance()) hud->CloseRevive();
  StartCoroutine(ContinueCo());
}

Routine CtrGame::ContinueCo() {
  if (CtrBlock* field = CtrBlock::instance()) field->DestroyContinueBlock();
  co_await WaitForSeconds{0.1f};
  if (Player* player = Player::instance()) player->ContinuePlayer();
}

void CtrGame::ShotSound() {
  // At most three shot sounds overlap: counts 0, 1 and 2 pass and 3 is refused until a coroutine
  // frees a slot after the clip's length. A muted shot takes a slot as well.
  if (shotSoundCount > 2) return;
  ++shotSoundCount;
  float volume = Data::VolumeEffect();
  float length = clip ? clip->length() : 0.1f;
  if (volume != 0 && audio && clip) {
    audio->volume = volume;
    audio->PlayOneShot(clip);
  }
  StartCoroutine(ShotSoundCo(length));
}

Routine CtrGame::ShotSoundCo(float length) {
  co_await WaitForSeconds{length};
  shotSoundCount = std::max(shotSoundCount - 1, 0);
}

}  // namespace mg::brickball
