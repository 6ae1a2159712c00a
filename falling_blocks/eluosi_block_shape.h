#pragma once
// A falling shape: its own fall timer, one-row falls (faster on demand), the rocket drop in
// steps of up to five rows, sideways steps, quarter turns about the "Pivot" child, and
// settling on the board when it can fall no further. The blocks are the direct children
// tagged "Block".
#include <mutex>

#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {

class ELuoSiBlockController;
class ELuoSiBlockModel;
class Transform;

class ELuoSiBlockShape : public Component {
 public:
  // Speed-up divides the fall interval by this.
  static constexpr int kMultiple = 20;
  static constexpr int kRocketStep = 5;

  Ref<Transform> mPivot;
  Ref<ELuoSiBlockController> _mELuoSiBlockControllerInstance;
  bool mIsPause = false;
  float normalStepTime = 0.8f;
  float mTimer = 0;
  bool mIsSpeedUp = false;
  bool mIsRocket = false;
  bool mHasRocket = false;

  void Awake() override;
  void Update() override;

  // Moves down up to `step` rows, as far as every row on the way is free; lands the shape
  // when not even one row is free. True when it landed.
  bool Fall(int step);
  void StepLeft();
  void StepRight();
  void RotateShape();
  void SpeedUp() { mIsSpeedUp = true; }
  void Rocket() { mIsRocket = true; }
  void InputControl();
  void Pause() { mIsPause = true; }
  // A shape that has landed stays still for good.
  void Resume() { mIsPause = mHasLanded; }
  void Init(float initSpeed) { normalStepTime = initSpeed; }
  void SetSpeed(float speed) { normalStepTime = speed; }
  float Upgrade();

  bool hasLanded() const { return mHasLanded; }

 private:
  ELuoSiBlockModel* Model() const;
  bool IsValid() const;
  void Step(float dx);
  // A quarter turn about the pivot: clockwise for -90, back for +90. Exact, so that many
  // turns never drift off whole units.
  void QuarterTurn(bool clockwise);

  std::mutex mPivotLock;  // held around a sideways move and its test
  bool mHasLanded = false;
};

}  // namespace mg
