#pragma once
// The box-pushing stage host. It lives in the lobby scene: it prepares the configuration and
// the save file when the scene starts, measures the visible area, notices whether the player
// steers with keys or a pointer, builds each level as a fresh copy of the stage template
// behind the loading cover, and hands control back to the lobby.
#include <string>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {
class Camera;
}

namespace mg::pushbox {

class Loading;
class MsgBox;

class PushBoxMain : public Component {
 public:
  static PushBoxMain* Ins;

  Ref<Camera> mainCamera;
  Ref<Transform> stageLayer;
  Ref<Loading> loading;
  std::string gamePrefab;  // template path of the stage
  Ref<MsgBox> msgBox;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Levels outside 1..LEVEL_AMOUNT enter level 1.
  void EnterLevel(int lv);
  void ShowStage(const std::string& prefab, bool isLoading);
  void ClearStage();
  void BackLobby();
  void FitScreen();

  // The player is in the game (entered from the lobby and not yet back): the stage's input
  // is live. The stage built behind the lobby at start-up does not walk.
  bool IsPlaying() const { return _playing; }
  // The message box is up (or still tweening out), or a popup of the program-wide host lies
  // over the game: the board behind it takes no input.
  bool IsModalShowing() const;
  // The lobby's entry: enters the level and starts the screen recording.
  void EnterFromLobby(int lv);

 private:
  void BuildStage(const std::string& prefab);
  void DetectControlMode();

  bool _playing = false;
};

}  // namespace mg::pushbox
