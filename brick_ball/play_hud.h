#pragma once
// What the play tells its heads-up display, and the little it asks of it. The turn cycle, the
// field, the shooter and the rocket reach the HUD only through this interface; the HUD's
// controller (CtrUI) implements it, so the gameplay knows nothing of the screens.
#include "brick_ball/scene_instance.h"
#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {
class TextMesh;
}

namespace mg::brickball {

class ButtonRocket;

class PlayHud : public Component, public SceneInstance<PlayHud> {
 public:
  virtual void SetTurn(int num) = 0;
  // Banks points into the running score and counts the label up to it.
  virtual void AddScore(int num) = 0;
  virtual void SetBallCount(int ballCount) = 0;
  virtual void SetReturnBallButton(bool value) = 0;
  // The field was emptied by the balls.
  virtual void AllClear() = 0;
  // The end of a turn change: re-arms the lucky bonus and charges the rocket.
  virtual void NextTurnReady() = 0;
  // Whether the turn just played ended with an empty field, forgetting it; when it did not, the
  // run of consecutive all-clears ends.
  virtual bool TakeAllClear() = 0;
  // Opens the revive popup of a first game over; false when there is none to open.
  virtual bool OpenRevive() = 0;
  virtual void CloseRevive() = 0;
  // The combo picture, its sound and its points for a kill at a world position.
  virtual void ShowCombo(Vec3 position) = 0;
  // The ball count under the launcher, which the shooter moves and fades.
  virtual TextMesh* BallCountLabel() const = 0;
  virtual ButtonRocket* Rocket() const = 0;
};

}  // namespace mg::brickball
