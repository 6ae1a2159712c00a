#pragma once
// Feedback over the field: the combo picture of a kill, the lucky and all-clear banners, and
// the camera shake.
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/rng.h"

namespace mg {
class CanvasGroup;
class ParticleEmitter;
class SpriteRenderer;
class Text;
}  // namespace mg

namespace mg::brickball {

class ComboEffect : public Component {
 public:
  Ref<SpriteRenderer> imageCombo;
  Ref<SpriteRenderer> imageCombo_overay;
  void SetCombo();
};

class ComboEffectText : public Component {
 public:
  Ref<Text> textAllClear;
  bool isAllClear = false;
  int allClearCount = 0;
  Ref<ParticleEmitter> fxShot;
  Ref<CanvasGroup> imageLucky;
  bool isLucky = false;

  void UIReset();
  void AllClear();
  void Lucky();

 private:
  Routine AllClearCo(int bonus);
  Routine LuckyCo();
};

// The shake draws from a stream of its own, seeded once when it starts: it draws every frame,
// and the game's own draws (the rows to come) must not depend on how many frames a volley took.
class TiltCamera : public Component {
 public:
  bool isShaking = false;
  float shakePower = 0.02f;
  float time = 0.2f;
  Vec3 initialPosition;

  void Start() override;
  void LateUpdate() override;
  void Shaking(float power);
  Routine ShakingCo();

 private:
  RoutineHandle shake_;
  Rng random_;
};

}  // namespace mg::brickball
