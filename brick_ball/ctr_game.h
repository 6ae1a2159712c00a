#pragma once
// The turn controller: the opening, the turn cycle (bank, move the rows, re-arm), the per-turn
// combo and score, the input lock, game over and the one revive of a game.
#include <memory>

#include "brick_ball/scene_instance.h"
#include "runtime/component.h"

namespace mg {
class AudioClip;
class AudioSource;
}  // namespace mg

namespace mg::brickball {

class TiltCamera;

class CtrGame : public Component, public SceneInstance<CtrGame> {
 public:
  bool isStart = false;
  bool isGameOver = false;
  int turnScore = 0;
  int turnCount = 1;
  bool isContinue = false;
  int comboCount = 0;
  bool isAllClear = false;
  Ref<GameObject> gameOverUIObj;
  Ref<AudioSource> audio;
  std::shared_ptr<AudioClip> clip;
  Ref<TiltCamera> tiltCamera;
  int shotSoundCount = 0;
  bool isLock = false;

  bool IsLock() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextTurn();
  void NextTurnMoveEnd();
  void GameOver();
  void Continue();
  void ShowGameOverUI();
  void ShotSound();
  // Adds turnScore to the running score and empties it.
  void BankTurnScore();

 private:
  Routine StartCo();
  Routine NextTurnCo();
  Routine ContinueCo();
  Routine ShotSoundCo(float length);
};

}  // namespace mg::brickball
