#pragma once
// The play scene's HUD: turn, score, ball count, the return and pause buttons, the camera fit,
// and the lucky and all-clear bonuses.
#include "brick_ball/scene_instance.h"
#include "runtime/component.h"
#include "runtime/render/sprite.h"

#include <vector>

namespace mg {
class Camera;
class Text;
class TextMesh;
}  // namespace mg

namespace mg::brickball {

class ComboEffectText;
class ButtonRocket;
class PopupContinue;
class PopupPause;

class CtrUI : public Component, public SceneInstance<CtrUI> {
 public:
  PopupPause* _PopupPause = nullptr;
  PopupContinue* _PopupContinue = nullptr;
  ButtonRocket* buttonRocket = nullptr;
  TextMesh* textBallCount = nullptr;
  GameObject* btnReturnBall = nullptr;
  // Offered once a volley has run a while: each press runs it faster, up to three times.
  GameObject* btnSpeedUp = nullptr;
  Text* textSpeedUp = nullptr;
  Text* textTurn = nullptr;
  Text* textScore = nullptr;
  std::vector<Sprite> spriteCombo;
  ComboEffectText* _ComboEffectText = nullptr;
  bool isLucky = false;
  Camera* mainCamera = nullptr;
  bool isScoreAnim = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetTurn(int num);
  void AddScore(int num);
  void SetBallCount(int ballCount);
  void SetReturnBallButton(bool value);
  void Click_ReturnBall();
  void Click_Pause();
  void Click_SpeedUp();
  void AllClear();
  void LuckyBonus();
  void NextTurnReady();
  void SetResolutionScreen();
  // Shows the speed-up while the volley in flight can go faster, saying how fast a press makes it.
  void ShowSpeedUp();

 private:
  float shownScore_ = 0;
};

}  // namespace mg::brickball
