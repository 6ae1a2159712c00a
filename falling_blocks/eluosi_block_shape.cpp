/*
 * Drives one falling shape: its timed fall, the player's steps and turns, and its landing. Each
 * frame Update first lets the shape fall and, unless it landed or was paused, reads the keys and
 * repeats a held sideways step. Steps and turns are made first and undone if the board model finds
 * the new place invalid, while falls are measured before moving. A landing pauses the shape for
 * good, hands its blocks to the model and then informs the game manager. Key and button holds
 * share one set of fields, so only one direction repeats at a time.
 */
#include "falling_blocks/eluosi_block_shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/vector3_extension.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/transform.h"

namespace mg {

void ELuoSiBlockShape::Awake() {
  mHomePosition = transform()->position();
  mPivot = transform()->Find("Pivot");
  if (!mPivot) LogError("falling blocks: shape " + name() + " has no Pivot child; it turns about its root");
  _mELuoSiBlockControllerInstance = ELuoSiBlockController::Instance();
}

// Falls back to the current controller when the one found in Awake was absent or has gone.
ELuoSiBlockModel* ELuoSiBlockShape::Model() const {
  ELuoSiBlockController* controller = _mELuoSiBlockControllerInstance.Get();
  if (!controller) controller = ELuoSiBlockController::Instance();
  return controller ? controller->eLuoSiBlockModel.Get() : nullptr;
}

// Without a model no place is valid, so every step and turn is undone.
bool ELuoSiBlockShape::IsValid() const {
  ELuoSiBlockModel* model = Model();
  return model && model->IsShapePositionValid(transform());
}

void ELuoSiBlockShape::Update() {
  if (mIsPause) {
    EndHold();
    return;
  }
  mTimer += Time::deltaTime();
  bool landed = false;
  if (mIsRocket) {
    landed = Fall(kRocketStep);
    // The shake belongs to the first frame of the rocket only; the fall itself goes on each frame
    // until landing.
    if (!mHasRocket) {
      ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::CAMERA_SHAKE);
      mHasRocket = true;
    }
  } else {
    float threshold = mIsSpeedUp ? normalStepTime / kMultiple : normalStepTime;
    if (mTimer > threshold) {
      // Time beyond the threshold is dropped, so a slow frame costs at most one row of fall, never
      // several.
      mTimer = 0;
      landed = Fall(1);
    }
  }
  // Fall may have landed the shape or led to a pause, and neither state may take input.
  if (!landed && !mIsPause) {
    InputControl();
    RepeatHeldStep();
  }
}

// True only when the shape lands, which takes a call that finds no free row. With step 3 and two
// free rows it moves two and returns false; the next call finds none and settles it. So a shape
// resting on the stack can still be moved until that next call.
bool ELuoSiBlockShape::Fall(int step) {
  Transform* t = transform();
  // Row by row, stopping above the first row that does not fit: testing only the destination
  // of a multi-row drop would let the rocket jump through settled blocks into a covered gap.
  int fallen = FreeRowsBelow(step);
  if (fallen > 0) {
    t->Translate({0, -static_cast<float>(fallen), 0});
    if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayDrop();
    return false;
  }
  // Set before the model and the manager are called, so code they reach already sees a landed
  // shape.
  mIsPause = true;
  mHasLanded = true;
  EndHold();
  if (ELuoSiBlockModel* model = Model()) {
    model->PlaceShape(t);
  } else {
    LogError("falling blocks: no board model to settle shape " + name() + " on");
  }
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->ShapeFallDown();
  return true;
}

// Without a model this gives 0, so Fall lands the shape at once and logs the error.
int ELuoSiBlockShape::FreeRowsBelow(int limit) const {
  ELuoSiBlockModel* model = Model();
  if (!model) return 0;
  int rows = 0;
  while (rows < limit && model->IsShapePositionValid(transform(), {0, -(rows + 1)})) ++rows;
  return rows;
}

int ELuoSiBlockShape::LandingDistance() const {
  std::vector<Transform*> blocks = ELuoSiBlockModel::BlocksOf(transform());
  // A shape without blocks would leave front() with nothing to read.
  if (blocks.empty()) return 0;
  // No fall goes below row 0, which bounds the search.
  int lowest = CellOf(blocks.front()->position()).y;
  for (Transform* block : blocks) lowest = std::min(lowest, CellOf(block->position()).y);
  // With the lowest block in row 3, at most three rows are tested; a block below row 0 gives a
  // limit of 0.
  return FreeRowsBelow(std::max(lowest, 0));
}

void ELuoSiBlockShape::InputControl() {
  bool left = Input::GetKeyDown(KeyCode::LeftArrow);
  if (left) {
    StepLeft();
    StartHold(kLeft, true);
  }
  // Left wins when both keys go down in the same frame.
  if (!left && Input::GetKeyDown(KeyCode::RightArrow)) {
    StepRight();
    StartHold(kRight, true);
  }
  if (Input::GetKeyDown(KeyCode::UpArrow)) RotateShape();
  if (Input::GetKeyDown(KeyCode::DownArrow)) SpeedUp();
  if (Input::GetKeyDown(KeyCode::Space)) Rocket();
}

void ELuoSiBlockShape::Step(float dx) {
  // The blocks are the board's after landing, and moving the root would drag them out of their
  // cells.
  if (mHasLanded) return;
  std::lock_guard<std::mutex> lock(mPivotLock);
  Transform* t = transform();
  t->Translate({dx, 0, 0});
  if (IsValid()) {
    if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayControl();
    return;
  }
  t->Translate({-dx, 0, 0});
}

void ELuoSiBlockShape::StepLeft() { Step(-1); }
void ELuoSiBlockShape::StepRight() { Step(1); }

void ELuoSiBlockShape::StepBy(int direction) {
  if (direction == kLeft) StepLeft();
  if (direction == kRight) StepRight();
}

// The button's counterpart to the key press in InputControl: one step at once, then a hold that
// only ReleaseStep, a newer press or EndHold's other callers stop.
void ELuoSiBlockShape::PressStep(int direction) {
  if (mIsPause || (direction != kLeft && direction != kRight)) return;
  StepBy(direction);
  StartHold(direction, false);
}

void ELuoSiBlockShape::ReleaseStep(int direction) {
  // Only the button that owns the hold may end it: press left, then right, and letting go of left
  // leaves the slide to the right running.
  if (!mHeldByKey && mHeldStep == direction) EndHold();
}

void ELuoSiBlockShape::StartHold(int direction, bool byKey) {
  // The newest press takes over; the older one no longer repeats, even while still held.
  mHeldStep = direction;
  mHeldByKey = byKey;
  mHeldSeconds = 0;
  // The first repeat waits kRepeatDelay; later ones follow at kRepeatInterval.
  mNextRepeatAt = kRepeatDelay;
  mHeldSinceFrame = Time::frameCount();
}

void ELuoSiBlockShape::RepeatHeldStep() {
  if (mHeldStep == 0) return;
  // With time stopped the hold is dropped, not suspended, so the player must press again.
  if (Time::timeScale() <= 0) {
    EndHold();
    return;
  }
  if (mHeldByKey && !Input::GetKey(mHeldStep == kLeft ? KeyCode::LeftArrow : KeyCode::RightArrow)) {
    EndHold();
    return;
  }
  // The press came at the start of this frame: the frame's time passed before it.
  if (Time::frameCount() == mHeldSinceFrame) return;
  mHeldSeconds += Time::deltaTime();
  // Every repeat that has come due, so a slow frame does not slow the slide.
  while (mHeldStep != 0 && mHeldSeconds >= mNextRepeatAt) {
    // Moves the due time on before stepping; the interval must be above zero or this loop would
    // not end.
    mNextRepeatAt += kRepeatInterval;
    StepBy(mHeldStep);
  }
}

// Moves the root around the pivot and turns it by the same quarter, so the pivot stays put. With
// the centre at (5, 10) and the root at (4, 10), d is (-1, 0), clockwise gives (0, 1), and the
// root goes to (5, 11). The angle is kept in 0 to 360: 0 turned clockwise becomes 270.
void ELuoSiBlockShape::QuarterTurn(bool clockwise) {
  Transform* t = transform();
  Transform* pivot = mPivot.Get();
  Vec3 centre = pivot ? pivot->position() : t->position();
  Vec3 p = t->position();
  Vec2 d{p.x - centre.x, p.y - centre.y};
  Vec2 turned = clockwise ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
  t->SetPosition({centre.x + turned.x, centre.y + turned.y, p.z});
  float degrees = t->rotation() + (clockwise ? -90.0f : 90.0f);
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  SetDegrees(degrees);
}

void ELuoSiBlockShape::SetDegrees(float degrees) {
  Transform* t = transform();
  t->SetRotation(degrees);
  // The blocks keep their light from the top left whichever way the shape points.
  for (Transform* block : ELuoSiBlockModel::BlocksOf(t)) block->SetLocalRotation(-degrees);
}

int ELuoSiBlockShape::QuarterTurns() const {
  // Clockwise turns lower the angle: 270 is one turn, 180 two, 90 three.
  int quarters = static_cast<int>(std::lround(transform()->rotation() / 90.0f));
  // The extra + 4 keeps angles past a full circle in range: 450 gives 5 quarters, then -1, then 3
  // turns.
  return ((4 - quarters) % 4 + 4) % 4;
}

// The inverse of QuarterTurns: one turn gives 270 degrees. It leaves the root where it is, unlike
// QuarterTurn, so the caller places the shape separately.
void ELuoSiBlockShape::SetQuarterTurns(int turns) { SetDegrees(static_cast<float>(((4 - turns % 4) % 4) * 90)); }

void ELuoSiBlockShape::RotateShape() {
  if (mHasLanded) return;
  QuarterTurn(true);
  if (IsValid()) {
    if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayRotate();
    return;
  }
  // A turn that does not fit is taken back exactly; no neighbouring cell is tried.
  QuarterTurn(false);
}

// Stops the shape and clears its fall state, so that it starts upright at normal speed when used
// again. Clearing mHasRocket lets a later rocket shake the camera anew. normalStepTime is left as
// it is.
void ELuoSiBlockShape::PutAside(Vec3 position) {
  Pause();
  mTimer = 0;
  mIsSpeedUp = false;
  mIsRocket = false;
  mHasRocket = false;
  Transform* t = transform();
  t->SetParent(nullptr);
  t->SetRotation(0);
  for (Transform* block : ELuoSiBlockModel::BlocksOf(t)) block->SetLocalRotation(0);
  t->SetPosition(position);
}

// Shortens the step by a third, and repeated calls compound: 0.9 seconds becomes 0.6, then 0.4.
// Update reads the value each frame, so it counts at once.
float ELuoSiBlockShape::Upgrade() {
  normalStepTime /= 1.5f;
  return normalStepTime;
}

}  // namespace mg
