#pragma once
// The game's screen: level caption and progress, the game-over panel with its coin reward,
// next stage and restart, the share reward, the toast, the sounds and the ads.
#include <string>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {

class AudioSource;
class GameObject;
class RectTransform;
class Text;

class MIRUUIManager : public Component {
 public:
  static MIRUUIManager* Ins;
  static constexpr int MaxLevel = 100;
  static constexpr const char* kMaxLevelKey = "KORV_Max_Level";
  // The result card: its buttons start this far below its top edge, and it ends this far
  // below the last button shown.
  static constexpr float kCardButtonsTop = 495;
  static constexpr float kCardButtonHeight = 150;
  static constexpr float kCardButtonGap = 30;
  static constexpr float kCardBottomMargin = 70;

  Ref<RectTransform> toast;
  Ref<Text> levelText;
  // How to play, shown over the first stages only.
  Ref<GameObject> tipObj;
  static constexpr int kTipStages = 2;
  Ref<GameObject> gameOverPanel;
  Ref<Text> gameOverTitleText;
  Ref<Text> gameOverLevelText;
  Ref<Text> gameOverGoldText;
  Ref<GameObject> nextBtnObj;
  Ref<GameObject> reStartBtnObj;
  Ref<GameObject> dyShardBtnObj;
  Ref<GameObject> winEffectObj;
  int curLevel = 0;
  // The music is the collection's shared player (it follows the music switch); these are the
  // game's own effects.
  Ref<AudioSource> clickAudio;
  Ref<AudioSource> flyAudio;
  Ref<AudioSource> hitAudio;
  Ref<AudioSource> winAudio;
  Ref<AudioSource> loseAudio;
  Ref<AudioSource> blockedAudio;  // a covered tile tapped: it cannot be taken yet

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  int maxPassLevel() const;
  void SetMaxPassLevel(int value);

  void OnClickStart();
  void SetLevelText();
  void OnClickNextGame();
  void HideCustomAd();
  void GameOver(bool isWin);
  void OnClickShare();
  void ShowToast(const std::string& message, float duration);
  // Leaves the game for the lobby (the result card's home button, and the confirmed question).
  void OnClickLobby();
  // The screen's home button: in a stage under way it asks first, saying the stage is kept.
  void OnClickHome();
  // A stage under way: a tile taken or a tool used, and not ended.
  bool RunInProgress() const;
  // Stores the stage under way as it stands (after every move), so the next visit, or a start
  // after a kill, goes on with it.
  void KeepRun();
  // A lost stage played on (the revive): the result card goes and play resumes.
  void Revived();

  void PlayClick() { Play(clickAudio); }
  void PlayFly() { Play(flyAudio); }
  void PlayHit() { Play(hitAudio); }
  void PlayBlocked() { Play(blockedAudio); }

 private:
  void Play(const Ref<AudioSource>& source);
  // Sizes the result card to the buttons it shows.
  void FitResultCard();
  static int NextStageAfterAll();
  // Goes on with the kept stage, if there is one that fits the stage file; false otherwise
  // (a kept stage that does not fit is logged and dropped).
  bool ResumeKeptRun();

  bool shareRewarded_ = false;
};

}  // namespace mg
