#pragma once
// The running score, the game-over popup with the final and best scores, restart (the scene
// loads itself again) and the way back to the lobby.
#include <functional>

#include "fruit_merge/game_config.h"
#include "runtime/object.h"
#include "runtime/game_object.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"


namespace mg::PEVRA_BigWatermelon {

class ScoreManager;

class UIManager : public IManager {
 public:
  static constexpr const char* kLobbyScene = "Lobby";
  // Besides the restart button, the popup and the score bar each have a way to the lobby.
  static constexpr const char* kGameOverLobbyButtonPath = "GameOverCanvas/GameOverPopup/HomeButton/Button";
  static constexpr const char* kBarLobbyButtonPath = "Canvas/UIGamePanel/HomeButton";
  static constexpr const char* kPauseButtonPath = "Canvas/UIGamePanel/PauseButton";
  // The best score beside the running one, so a player sees it being beaten.
  static constexpr const char* kBarBestTextPath = "Canvas/UIGamePanel/BestImage/BestText";
  // Shown on the game-over popup when the game beat the best score it started with.
  static constexpr const char* kNewRecordPath = "GameOverCanvas/GameOverPopup/NewRecord";
  // The coins the game paid, on the game-over popup.
  static constexpr const char* kGoldTextPath = "GameOverCanvas/GameOverPopup/GoldText";

  // manager[0]: the ScoreManager.
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  void Destroy() override;
  void OnGameOver();
  void OnScroeValueChanged(int score);
  void OnRestartButton();
  void OnLobbyButton();
  // The score bar's home button: in the middle of a game it first asks, saying the game is
  // kept for the next visit.
  void OnBarLobbyButton();
  // Opens the collection's pause card; the fruits and the over-the-line timer hold still until
  // it closes. Its home leaves without the question: pausing first was the player's choice.
  void OnPauseButton();
  // Whether a game is under way (a fruit dropped, not over); set by the game manager.
  std::function<bool()> runInProgress;

 private:
  Ref<Text> m_ScoreText;
  Ref<Text> m_BestText;
  Ref<GameObject> m_GameOverImageGo;
  Ref<Text> m_GameOverScoreText;
  Ref<Text> m_GameOverMaxScoreText;
  Ref<GameObject> m_NewRecordGo;
  Ref<Text> m_GoldText;
  Ref<Button> m_RestartGameButton;
  Ref<Button> m_LobbyButtons[2];
  Ref<Button> m_PauseButton;
  ScoreManager* m_ScoreManager = nullptr;
  int m_ScoreListener = 0;
};

}  // namespace mg::PEVRA_BigWatermelon
