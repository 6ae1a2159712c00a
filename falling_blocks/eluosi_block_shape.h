#pragma once
// A falling shape: its own fall timer, one-row falls (faster on demand), the rocket drop in
// steps of up to five rows, sideways steps, quarter turns about the "Pivot" child, and
// settling on the board when it can fall no further. The blocks are the direct children
// tagged "Block".
//
// A sideways step held down (the arrow key, or the touch pad's button) repeats: the press steps
// at once, then after kRepeatDelay one more step every kRepeatInterval, each refused by the
// board as a single step is. The hold belongs to this shape: it ends with the release, when
// play stops (pause, a time scale of 0) and when the shape lands; a new shape waits for a new
// press.
#include <cstdint>
#include <mutex>
#include <string>

#include "runtime/component.h"
#include "runtime/math.h"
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
  static constexpr float kRepeatDelay = 0.17f;
  static constexpr float kRepeatInterval = 0.05f;
  // Sideways directions of StepBy, PressStep and ReleaseStep.
  static constexpr int kLeft = -1;
  static constexpr int kRight = 1;

  Ref<Transform> mPivot;
  Ref<ELuoSiBlockController> _mELuoSiBlockControllerInstance;
  bool mIsPause = false;
  float normalStepTime = 0.8f;
  float mTimer = 0;
  bool mIsSpeedUp = false;
  bool mIsRocket = false;
  bool mHasRocket = false;
  // The colour of the blocks, for the landing preview, and its index in the palette, for a
  // kept game.
  Color mColor = Color::White();
  int mColorIndex = 0;
  // The template the shape was made from, by name; empty for the kept blocks of a resumed game.
  std::string mShapeName;
  // Where the shape was made: the preview spot, where it waits as the next shape.
  Vec3 mHomePosition{};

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
  // The touch pad's sideways button went down: one step now, then the repeat while held.
  void PressStep(int direction);
  // That button came up; a hold in the other direction, or by the key, goes on.
  void ReleaseStep(int direction);
  // The direction of the step being repeated, 0 when none is held.
  int heldStep() const { return mHeldStep; }
  // Rows the shape could fall from where it stands, at most `limit`: the rows down to the
  // first one it does not fit in (only whole rows of free cells on the way count).
  int FreeRowsBelow(int limit) const;
  // Where a fall straight down would stop: the rows to the landing place.
  int LandingDistance() const;
  void Pause() {
    mIsPause = true;
    EndHold();
  }
  // A shape that has landed stays still for good.
  void Resume() { mIsPause = mHasLanded; }
  // Out of play until it falls again, upright at `position`, with the fall of a new shape
  // (timer at 0, no speed-up, no rocket).
  void PutAside(Vec3 position);
  void Init(float initSpeed) { normalStepTime = initSpeed; }
  void SetSpeed(float speed) { normalStepTime = speed; }
  float Upgrade();

  bool hasLanded() const { return mHasLanded; }
  // Settled blocks brought back from a kept game: landed from the start.
  void StayLanded() {
    mHasLanded = true;
    Pause();
  }
  // Quarter turns clockwise from the template's orientation (0..3), and the same turned in
  // place about the root, as a kept shape comes back.
  int QuarterTurns() const;
  void SetQuarterTurns(int turns);

 private:
  ELuoSiBlockModel* Model() const;
  bool IsValid() const;
  void Step(float dx);
  void StepBy(int direction);
  void StartHold(int direction, bool byKey);
  void EndHold() { mHeldStep = 0; }
  void RepeatHeldStep();
  // A quarter turn about the pivot: clockwise for -90, back for +90. Exact, so that many
  // turns never drift off whole units.
  void QuarterTurn(bool clockwise);
  // The root's rotation, with the blocks turned back so their light stays top left.
  void SetDegrees(float degrees);

  std::mutex mPivotLock;  // held around a sideways move and its test
  bool mHasLanded = false;
  int mHeldStep = 0;         // kLeft, kRight, or 0 when no step is held
  bool mHeldByKey = false;   // the arrow key holds it (it ends when the key is up), else a button
  float mHeldSeconds = 0;    // since the press
  float mNextRepeatAt = 0;   // hold time of the next repeated step
  uint64_t mHeldSinceFrame = 0;
};

}  // namespace mg
