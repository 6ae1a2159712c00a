#pragma once
// The play scene's HUD: turn, score, ball count, the return and pause buttons, the camera fit,
// and the lucky and all-clear bonuses.
#include "brick_ball/play_hud.h"
#include "brick_ball/scene_instance.h"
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

class CtrUI : public PlayHud, public SceneInstance<CtrUI> {
 public:
  using SceneInstance<CtrUI>::instance;

  Ref<PopupPause> _PopupPause;
  Ref<PopupContinue> _PopupContinue;
  Ref<ButtonRocket> buttonRocket;
  Ref<TextMesh> textBallCount;
  Ref<GameObject> btnReturnBall;
  Ref<GameObject> btnHome;
  // Offered once a volley has run a while: each press runs it faster, up to three times.
  Ref<GameObject> btnSpeedUp;
  Ref<Text> textSpeedUp;
  Ref<Text> textTurn;
  Ref<Text> textScore;
  std::vector<Sprite> spriteCombo;
  Ref<ComboEffectText> _ComboEffectText;
  bool isLucky = false;
  Ref<Camera> mainCamera;
  bool isScoreAnim = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetTurn(int num) override;
  void AddScore(int num) override;
  void SetBallCount(int ballCount) override;
  void SetReturnBallButton(bool value) override;
  void Click_ReturnBall();
  void Click_Pause();
  // Home from the play scene: the game stands still and asks first, since the run in play is
  // not kept; yes leaves as the pause popup's home does, no plays on.
  void Click_Home();
  void Click_SpeedUp();
  void AllClear() override;
  void LuckyBonus();
  void NextTurnReady() override;
  void SetResolutionScreen();
  bool TakeAllClear() override;
  bool OpenRevive() override;
  void CloseRevive() override;
  void ShowCombo(Vec3 position) override;
  TextMesh* BallCountLabel() const override;
  ButtonRocket* Rocket() const override;
  // Shows the speed-up while the volley in flight can go faster, saying how fast a press makes it.
  void ShowSpeedUp();

 private:
  float shownScore_ = 0;
  bool askingHome_ = false;
};

}  // namespace mg::brickball
