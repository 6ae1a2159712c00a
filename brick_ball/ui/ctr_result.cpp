/*
 * Closes a game: it saves the score and turn, counts a new best up on the card, pays the coins and
 * leads on to home, a new game or a replay bought with a video. Awake fixes the old best, the
 * score and the reward, and the coroutine begun in Start works from those figures, so Awake has to
 * come first. The stored best changes only partway through the coroutine; until then bestScore <
 * score marks a new best. The ways out all load a scene through PlayManager.
 */
#include "brick_ball/ui/ctr_result.h"

#include <string>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "lobby/card_rows.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"

namespace mg::brickball {
namespace {

// Touch goes off before the load and nothing on this path turns it on again. Without a PlayManager
// the press does nothing, not even the click sound.
void Leave(const char* scene) {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  state->SetIsTouch(false);
  PlayEffect(SoundList::sound_common_btn_in);
  state->LoadScene(scene);
}

// The result card's buttons, one under the other.
constexpr float kButtonPitch = 140;
// The new-best ribbon and the coin badge, each with the space under it.
constexpr float kRibbonPitch = 115;
constexpr float kCoinBadgePitch = 125;

void ScaleIn(GameObject* obj, float time, Ease ease) {
  if (obj) DOScale(obj->transform(), 1.0f, time).SetEase(ease);
}

}  // namespace

void CtrResult::Awake() {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  ++state->countPlay;
  GameData::SaveData();
  // What ScaleIn brings up later starts at zero size. The null check allows a card built without
  // some of these objects.
  for (GameObject* obj : {objRibon.Get(), buttonHome.Get(), buttonPlay.Get(), buttonReplay.Get(), coinObject.Get()})
    if (obj) obj->transform()->SetLocalScale({0, 0, 0});
  // Read before this game can become the best, because the ribbon and ShowResultCo both compare
  // the old best with the new score.
  bestScore = GameData::BestScore();
  score = state->score;
  GameData::SetSave_Score(score);
  turn = state->turn;
  GameData::SetSave_Turn(turn);
  if (textTurn) textTurn->text = std::to_string(turn);
  if (textBestScore) textBestScore->text = Utility::ChangeThousandsSeparator(bestScore);
  // The replay is paid by a video: where none can be shown it is not offered, and the buttons
  // close up.
  ui::SetRowShown(buttonReplay.Get(), ADManager::CanShowVideo(), kButtonPitch);
  // The ribbon is for a new best only (an equal score is none) and the badge for a game that
  // pays: without them the card closes up rather than keep their empty places.
  ui::SetRowShown(objRibon.Get(), bestScore < score, kRibbonPitch);
  // Worked out once and kept, so the badge's row and the later payment agree. Zero means no badge
  // and no call to GetCoin.
  coins_ = rules::ResultCoins(score, turn, state->countLuckyBonus, state->countAllClear, state->countBreakeBrick);
  ui::SetRowShown(coinObject.Get(), coins_ > 0, kCoinBadgePitch);
}

void CtrResult::Start() {
  if (CommonUI* overlay = SharedOverlay(); overlay && overlay->_CoinGem) overlay->_CoinGem->Hide();
  PlayEffect(SoundList::sound_gameover_sfx_default);
  StartCoroutine(ShowResultCo());
}

Routine CtrResult::ShowResultCo() {
  Ref<SoundManager> sound = SoundManager::Instance();
  if (sound) sound->PlayEffectLoop(SoundList::sound_result_sfx_score);
  for (float elapsed = 0; elapsed < 0.5f; elapsed += Time::deltaTime()) {
    if (textScore) textScore->text = Utility::ChangeThousandsSeparator(score);
    co_await WaitForNextFrame{};
  }
  if (textScore) textScore->text = Utility::ChangeThousandsSeparator(score);
  // An equal score is not a new best.
  if (bestScore < score) {
    if (sound) sound->PlayEffectLoop(SoundList::sound_result_sfx_score);
    if (PlayManager* state = PlayManager::Instance()) state->CameraSoundLoop();
    PlayEffect(SoundList::sound_gameover_sfx_newhighscore);
    ScaleIn(objRibon.Get(), 0.35f, Ease::OutBack);
    co_await WaitForSeconds{0.2f};
    // The counter is a member because the tween writes it while the loop below prints it between
    // frames. With an old best of 900 and a score of 1,200, the linear run stands at 1,050 after a
    // quarter of a second.
    shownBest_ = static_cast<float>(bestScore);
    DOVirtual::Float(this, shownBest_, static_cast<float>(score), 0.5f, [this](float v) { shownBest_ = v; })
        .SetEase(Ease::Linear);
    for (float elapsed = 0; elapsed < 0.5f; elapsed += Time::deltaTime()) {
      if (textBestScore) textBestScore->text = Utility::ChangeThousandsSeparator(static_cast<int>(shownBest_));
      co_await WaitForNextFrame{};
    }
    // Score and turn are stored together, so the best turn is the turn of the best-scoring game,
    // not the highest turn reached. Setting bestScore lets the label below end on the exact score,
    // wherever the last frame of the count stopped.
    GameData::SetBestScore(score);
    GameData::SetBestTurn(turn);
    bestScore = score;
  }
  if (sound) sound->StopEffectLoop();
  SetADs();
  if (textBestScore) textBestScore->text = Utility::ChangeThousandsSeparator(bestScore);
  if (coins_ > 0) GetCoin(coins_);
  co_await WaitForSeconds{0.2f};
  ScaleIn(buttonHome.Get(), 0.25f, Ease::OutCubic);
  co_await WaitForSeconds{0.1f};
  ScaleIn(buttonPlay.Get(), 0.25f, Ease::OutCubic);
  ScaleIn(buttonReplay.Get(), 0.25f, Ease::OutCubic);
}

void CtrResult::GetCoin(int value) {
  if (textCoin) textCoin->text = Prefixed("+", Utility::ChangeThousandsSeparator(value));
  CommonUI* overlay = SharedOverlay();
  if (overlay && overlay->_GetItem && overlay->_CoinGem) {
    // The balance is shown while the coins fly into it.
    overlay->_CoinGem->Show();
    overlay->_GetItem->GetCoin(value, overlay->_GetItem->LocalPoint(coinObject ? coinObject->transform() : nullptr));
  } else {
    // Without the overlay's coin bar and flying coins, the reward goes straight to the balance, so
    // a missing overlay does not cost the player the coins.
    GameData::AddCoin(value);
  }
  ScaleIn(coinObject.Get(), 0.2f, Ease::OutBack);
}

void CtrResult::SetADs() {
  // About one result in four asks for an interstitial.
  if (Random::Range(0, 100) < 25) ADManager::Instance()->ShowInterstitialAd();
}

void CtrResult::Click_Home() { Leave(Data::scene_home); }

void CtrResult::Click_Play() { Leave(Data::scene_play); }

void CtrResult::ClickReplay() {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  state->SetIsTouch(false);
  // The video's callbacks come later, perhaps when this card is gone, so they hold a Ref and test
  // it first. Touch stays off meanwhile and is given back on failure; success goes on to load a
  // scene.
  Ref<CtrResult> self = this;
  ADManager::Instance()->ShowRewardedVideo(
      [self] {
        if (self) self->RePlay();
      },
      [](const std::string& message) {
        if (PlayManager* s = PlayManager::Instance()) s->SetIsTouch(true);
        Log("result:" + message + " ");
      });
}

void CtrResult::RePlay() {
  PlayManager* state = PlayManager::Instance();
  if (!state) return;
  // Set before the load, so that the flag is already in place when the play scene starts.
  state->isSaveGameStart = true;
  state->LoadScene(Data::scene_play);
}

}  // namespace mg::brickball
