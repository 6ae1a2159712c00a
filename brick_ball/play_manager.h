#pragma once
// The game state that outlives the play scene: the running score, the turn a game ended at,
// the per-game statistics, the shared overlay and the scene loading.
#include <string>

#include "brick_ball/singleton.h"

namespace mg::brickball {

class CommonUI;
class CtrHome;
class PanelBase;

class PlayManager : public Singleton<PlayManager> {
 public:
  bool isLoadScene = false;
  int score = 0;
  int turn = 0;
  bool isSaveGameStart = false;
  bool isFade = false;
  int countPlay = 0;
  int countBreakeBrick = 0;
  int countAllClear = 0;
  int countLuckyBonus = 0;
  int countHighestCombo = 0;
  Ref<CommonUI> commonUI;
  Ref<PanelBase> panelBase;   // the home panel that is open
  Ref<CtrHome> currentBase;   // the home screen, once it registered
  bool isCameraSound = false;

  void Awake() override;

  // The flag is ignored; a load while one runs is ignored too.
  void LoadScene(const std::string& sceneName, bool isRefresh = false);
  std::string GetSceneName() const;
  // Shows or hides the overlay's own input receiver.
  void SetIsTouch(bool value);
  // The overlay's coin and gem bar: shown or hidden, and the coin balance shown again. The
  // game state owns the overlay; the rest of the play reaches it through these.
  void ShowWallet(bool value);
  void RefreshCoins();
  void CameraSound();
  void CameraSoundLoop();
  void ResetCounters();

 private:
  Routine LoadSceneCo(std::string sceneName);
  Routine CameraSoundCo(int times);
  RoutineHandle cameraSoundLoop_;
};

}  // namespace mg::brickball
