/*
 * Connects the game's score and buttons to the scene's UI. Init finds the controls, fills in the
 * first texts and subscribes to the score and the clicks; score changes then flow into the bar,
 * and OnGameOver fills the popup and pays the reward. Leaving stores the run before the scene
 * changes, while restarting gives it up. The home question and the pause card stop time, and each
 * of their answers starts it again.
 */
#include "fruit_merge/ui_manager.h"

#include <algorithm>
#include <string>

#include "fruit_merge/game_manager.h"
#include "fruit_merge/score_manager.h"
#include "host_bridge/adsdk.h"
#include "lobby/game_rewards.h"
#include "lobby/leave_question.h"
#include "lobby/pause_card.h"
#include "lobby/popup_host.h"
#include "runtime/engine.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::PEVRA_BigWatermelon {
namespace {

// Logs a missing object or component and returns null, so the game runs on without that control;
// users of the reference test it first.
template <class T>
T* FindUnder(Transform* root, const char* path) {
  Transform* t = root ? root->Find(path) : nullptr;
  T* found = t ? t->GetComponent<T>() : nullptr;
  if (!found) LogError(std::string("UIManager/Init()/missing ") + path);
  return found;
}

// Counters read like every counter of the collection ("12,340"), and never below 0.
void SetText(const Ref<Text>& text, int value) {
  if (Text* t = text.Get()) t->text = FormatThousands(std::max(value, 0));
}

// A game under way is kept as it stands, to go on with on the next visit.
void LeaveToLobby() {
  // Must come before the scene change, since it reads the fruits and the score of the scene being
  // left.
  GameManager::Instance().KeepRun();
  if (ADSDK::Ins) ADSDK::Ins->HideCustomAd();
  SceneManager::LoadScene(UIManager::kLobbyScene);
}

// A new game: the kept run goes.
void RestartGame() {
  // Given up before the load, or the reloaded scene's Init would find the kept run and resume it.
  GameManager::Instance().AbandonRun();
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

}  // namespace

void UIManager::Init(Transform*, Transform* uiTrans, const std::vector<Needed>& manager) {
  using Paths = GameObjectPathInSceneDefine;
  if (ADSDK::Ins) ADSDK::Ins->HideCustomAd();
  m_ScoreManager = manager.empty() ? nullptr : dynamic_cast<ScoreManager*>(manager[0].manager);
  m_ScoreText = FindUnder<Text>(uiTrans, Paths::UI_SCORE_TEXT_PATH);
  m_BestText = FindUnder<Text>(uiTrans, kBarBestTextPath);
  Transform* popup = uiTrans ? uiTrans->Find(Paths::UI_GAME_OVER_IMAGE_PATH) : nullptr;
  m_GameOverImageGo = popup ? popup->gameObject() : nullptr;
  m_GameOverScoreText = FindUnder<Text>(uiTrans, Paths::UI_GameOverSCORE_TEXT_PATH);
  m_GameOverMaxScoreText = FindUnder<Text>(uiTrans, Paths::UI_GameOverMaxSCORE_TEXT_PATH);
  Transform* record = uiTrans ? uiTrans->Find(kNewRecordPath) : nullptr;
  m_NewRecordGo = record ? record->gameObject() : nullptr;
  m_GoldText = FindUnder<Text>(uiTrans, kGoldTextPath);
  m_RestartGameButton = FindUnder<Button>(uiTrans, Paths::UI_RESTART_GAME_BUTTON_PATH);
  m_LobbyButtons[0] = FindUnder<Button>(uiTrans, kGameOverLobbyButtonPath);
  m_LobbyButtons[1] = FindUnder<Button>(uiTrans, kBarLobbyButtonPath);
  m_PauseButton = FindUnder<Button>(uiTrans, kPauseButtonPath);

  if (GameObject* go = m_GameOverImageGo.Get()) go->SetActive(false);
  SetText(m_ScoreText, m_ScoreManager ? m_ScoreManager->Score() : 0);
  SetText(m_BestText, m_ScoreManager ? m_ScoreManager->MaxScore() : 0);
  // The id is kept so that Destroy removes just this listener, which captures this manager.
  if (m_ScoreManager) m_ScoreListener = m_ScoreManager->OnValueChanged.AddListener([this](int s) { OnScroeValueChanged(s); });
  if (Button* b = m_RestartGameButton.Get()) b->onClick.AddListener([this] { OnRestartButton(); });
  if (Button* b = m_LobbyButtons[0].Get()) b->onClick.AddListener([this] { OnLobbyButton(); });
  if (Button* b = m_LobbyButtons[1].Get()) b->onClick.AddListener([this] { OnBarLobbyButton(); });
  if (Button* b = m_PauseButton.Get()) b->onClick.AddListener([this] { OnPauseButton(); });
}

void UIManager::OnScroeValueChanged(int score) {
  SetText(m_ScoreText, score);
  // The stored best is raised only after listeners have run, so on a new best it still lags: with
  // 100 stored and a score of 110, the larger value puts 110 in both texts.
  if (m_ScoreManager) SetText(m_BestText, std::max(score, m_ScoreManager->MaxScore()));
}

void UIManager::OnGameOver() {
  if (ADSDK::Ins) ADSDK::Ins->ShowCustomAd();
  if (GameObject* go = m_GameOverImageGo.Get()) go->SetActive(true);
  SetText(m_GameOverScoreText, m_ScoreManager ? m_ScoreManager->Score() : 0);
  SetText(m_GameOverMaxScoreText, m_ScoreManager ? m_ScoreManager->MaxScore() : 0);
  bool record = m_ScoreManager && m_ScoreManager->IsNewRecord();
  if (GameObject* mark = m_NewRecordGo.Get()) mark->SetActive(record);
  // A game that scored nothing was not played: it pays nothing.
  int score = m_ScoreManager ? m_ScoreManager->Score() : 0;
  // Pays on every call, so it relies on the game manager ending a run once. A new record takes the
  // record rate in place of the loss rate, and a score of 0 shows "+ 0".
  int reward = score > 0 ? rewards::Pay(record ? rewards::kFruitMerge.record : rewards::kFruitMerge.loss) : 0;
  if (Text* gold = m_GoldText.Get()) gold->text = "+ " + std::to_string(reward);
}

void UIManager::OnRestartButton() { RestartGame(); }

void UIManager::OnLobbyButton() { LeaveToLobby(); }

void UIManager::OnBarLobbyButton() {
  GameObject* over = m_GameOverImageGo.Get();
  // Asks only when the callback is set, a fruit has been dropped and the popup is hidden;
  // otherwise it leaves at once.
  if (runInProgress && runInProgress() && !(over && over->activeSelf())) {
    // The fruits hold still while the player thinks. The answer may come after this scene is
    // gone: it holds on to nothing of it.
    Time::SetTimeScale(0);
    AskBeforeLeaving(
        kRunKeptText,
        [] {
          // Time has to run again before leaving, because the scale is not tied to this scene and
          // would hold the next one still.
          Time::SetTimeScale(1);
          LeaveToLobby();
        },
        [] { Time::SetTimeScale(1); });
    return;
  }
  LeaveToLobby();
}

void UIManager::OnPauseButton() {
  Time::SetTimeScale(0);
  // Like the question above, the card's answers hold on to nothing of this scene.
  CurrentPopupService()->OpenPopup<PauseCard>(PauseCard::kPath, [](PauseCard* card) {
    card->onResume = [] { Time::SetTimeScale(1); };
    card->onRestart = [] {
      Time::SetTimeScale(1);
      RestartGame();
    };
    card->onHome = [] {
      Time::SetTimeScale(1);
      LeaveToLobby();
    };
  });
}

// The click handlers capture this manager, so they are removed before the references are dropped.
// The score manager has already cleared its listeners when the game manager ends the game; erasing
// an id that is gone does nothing.
void UIManager::Destroy() {
  if (m_ScoreManager) m_ScoreManager->OnValueChanged.RemoveListener(m_ScoreListener);
  if (Button* b = m_RestartGameButton.Get()) b->onClick.RemoveAllListeners();
  for (const Ref<Button>& ref : m_LobbyButtons)
    if (Button* b = ref.Get()) b->onClick.RemoveAllListeners();
  if (Button* b = m_PauseButton.Get()) b->onClick.RemoveAllListeners();
  m_ScoreText.Reset();
  m_BestText.Reset();
  m_GameOverImageGo.Reset();
  m_GameOverScoreText.Reset();
  m_GameOverMaxScoreText.Reset();
  m_NewRecordGo.Reset();
  m_GoldText.Reset();
  m_RestartGameButton.Reset();
  for (Ref<Button>& ref : m_LobbyButtons) ref.Reset();
  m_PauseButton.Reset();
  m_ScoreManager = nullptr;
}

}  // namespace mg::PEVRA_BigWatermelon
