#pragma once
// The score, the best score "Puzzle1010.MaxScore", the revive panel with its video and coin
// choices, the game-over panel, the game's four sounds and the way back to the lobby.
#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg {

class AudioSource;
class Text;

class UIGameManager1010 : public Component {
 public:
  static UIGameManager1010* Ins;
  static constexpr const char* kMaxScoreKey = "Puzzle1010.MaxScore";
  static constexpr int kReviveCoins = 100;

  Ref<Text> scoreText;
  Ref<Text> maxScoreText;  // the best so far, beside the running score
  Ref<GameObject> fuHuoPanel;
  Ref<Text> fuHuoScoreText;
  Ref<Text> fuHuoCoinsText;  // the balance, so the player knows whether coins will do
  Ref<GameObject> fuHuoFreeBtn;  // the revive for a video, offered only where one can be shown
  Ref<GameObject> gameOverPanel;
  Ref<Text> gameOverScoreText;
  Ref<Text> gameOverMaxScoreText;
  Ref<Text> gameOverGoldText;  // the coins this game paid
  Ref<GameObject> newRecordObj;
  int curScore = 0;
  Ref<AudioSource> addScore;
  Ref<AudioSource> eleAudio;
  Ref<AudioSource> loseAudio;
  Ref<AudioSource> winAudio;
  // Beyond the four above: a settled figure and a revive are heard too.
  Ref<AudioSource> placeAudio;
  Ref<AudioSource> reviveAudio;

  // A stored value that is not a whole number reads as 0, with a logged error.
  static int MaxScore();
  static void SetMaxScore(int value);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetScore(int points);
  void PlayScoreAudio();
  void PlayPlaceAudio();
  void ShowFuHuoPanel();
  void CloseFuHuoPanel();
  void GameOver();
  void HideCustomAd();
  void OnClickReStart();
  void OnClickFuHuoFree();
  void OnClickFuHuoGlod();
  void OnFuHuoSuccess();
  void QuitGame();
  // The screen's home button: in the middle of a run it asks first (the run is kept); before
  // the first figure is placed, or once the run is over, it leaves at once.
  void OnClickHome();
  // Stores the board, the tray and the score, so that leaving (or a kill) loses at most the
  // move in progress.
  void KeepRun();

 private:
  void ShowScore();
  // The kept run, when there is one: the board, the tray and the score as they were left.
  void ResumeRun();
  bool RunInProgress() const;
};

}  // namespace mg
