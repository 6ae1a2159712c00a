/*
 * Runs the cycle of spawning, falling and landing. Update spawns whenever play is not paused and
 * no shape is current; SpawnShape promotes the waiting shape and makes another to wait. A landing
 * either drops the current reference, which lets Update spawn again, or ends the game and keeps
 * it. mIsPause stops play, while mIsPlayerPause makes StartGame refuse, so a resume from elsewhere
 * cannot lift the player's pause.
 */
#include "falling_blocks/eluosi_block_game_manager.h"

#include <algorithm>
#include <any>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_run_keeper.h"
#include "falling_blocks/eluosi_block_run_store.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/eluosi_block_view.h"
#include "falling_blocks/shape_templates.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/transform.h"
#include "lobby/first_play_tip.h"

namespace mg {
namespace {
// Treats an object as gone from the moment its destruction is requested, on the component or on
// its game object, even while the Ref still yields a pointer.
template <class T>
T* Alive(const Ref<T>& ref) {
  T* p = ref.Get();
  return p && !p->IsDestroyRequested() && !p->gameObject()->IsDestroyRequested() ? p : nullptr;
}
}  // namespace

void ELuoSiBlockGameManager::Awake() {
  ELuoSiBlockSingleton::Awake();
  mCurrentSpeed = mInitSpeed;
}

void ELuoSiBlockGameManager::Start() {
  // A game kept from the last visit comes back in place of a new one.
  if (!ELuoSiBlockRunKeeper::Resume())
    ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, std::any(true));
  ShowFirstPlayTip("tips.falling_blocks", "点击下方按钮移动、旋转和加速；键盘方向键也可以", Icon::ArrowDown);
}

void ELuoSiBlockGameManager::Update() {
  if (mIsPause) return;
  if (Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::LeftShift) || Input::GetKeyDown(KeyCode::RightShift))
    Hold();
  // Hold has already put another shape in place when it succeeds, so this normally returns; if
  // none could be made, the spawn below tries again.
  if (CurrentShape()) return;
  SpawnShape();
}

ELuoSiBlockShape* ELuoSiBlockGameManager::CurrentShape() const { return Alive(currentELuoSiBlockShape); }
ELuoSiBlockShape* ELuoSiBlockGameManager::NextShape() const { return Alive(nextELuoSiBlockShape); }
ELuoSiBlockShape* ELuoSiBlockGameManager::HeldShape() const { return Alive(heldELuoSiBlockShape); }

ELuoSiBlockShape* ELuoSiBlockGameManager::RunningShape() const {
  ELuoSiBlockShape* shape = CurrentShape();
  return shape && !shape->mIsPause ? shape : nullptr;
}

// With no controller or model there is nothing to wait for, so StartGame is not held back.
bool ELuoSiBlockGameManager::IsClearing() const {
  ELuoSiBlockController* controller = ELuoSiBlockController::Instance();
  ELuoSiBlockModel* model = controller ? controller->eLuoSiBlockModel.Get() : nullptr;
  return model && model->IsClearing();
}

void ELuoSiBlockGameManager::StartGame() {
  // Whichever asks first, play waits for both the pause panel and a running row clearing.
  if (mIsPlayerPause || IsClearing()) return;
  mIsPause = false;
  if (ELuoSiBlockShape* shape = CurrentShape()) shape->Resume();
}

void ELuoSiBlockGameManager::PauseGame() {
  mIsPause = true;
  if (ELuoSiBlockShape* shape = CurrentShape()) shape->Pause();
}

void ELuoSiBlockGameManager::PauseGameByPlayer() {
  mIsPlayerPause = true;
  PauseGame();
}

// The flag must drop first, since StartGame refuses while it is set. If rows are still clearing,
// StartGame refuses anyway, and the model calls it again after the last row.
void ELuoSiBlockGameManager::ResumeGameByPlayer() {
  mIsPlayerPause = false;
  StartGame();
}

ELuoSiBlockShape* ELuoSiBlockGameManager::MakeShape() {
  if (shapes.empty()) {
    LogError("falling blocks: no shape templates to draw from");
    return nullptr;
  }
  return MakeShape(shapes[static_cast<size_t>(Random::Range(0, static_cast<int>(shapes.size())))]);
}

ELuoSiBlockShape* ELuoSiBlockGameManager::MakeShape(const std::string& path) {
  GameObject* obj = Resources::Instantiate(path, nullptr);
  if (!obj) {
    LogError("falling blocks: shape template " + path + " made nothing");
    return nullptr;
  }
  ELuoSiBlockShape* shape = obj->GetComponent<ELuoSiBlockShape>();
  if (!shape) {
    LogError("falling blocks: shape template " + path + " has no ELuoSiBlockShape");
    // Without this the useless object would stay in the scene with nothing referring to it.
    Destroy(obj);
    return nullptr;
  }
  shape->Init(mCurrentSpeed);
  return shape;
}

// The position is zeroed after the parenting, so it is measured from the container and lands on
// the spawn point whatever place the shape had before.
void ELuoSiBlockGameManager::MakeCurrent(ELuoSiBlockShape* shape) {
  currentELuoSiBlockShape = shape;
  Transform* t = shape->transform();
  t->SetParent(blockContainer.Get(), false);
  t->SetLocalPosition({0, 0, 0});
  shape->Resume();
}

void ELuoSiBlockGameManager::SpawnShape() {
  if (CurrentShape()) return;
  // Later spawns promote the waiting shape. When none waits, as at the first spawn of a scene, two
  // shapes are made: one to fall and one to wait.
  ELuoSiBlockShape* current = NextShape();
  if (!current) current = MakeShape();
  if (!current) return;
  MakeCurrent(current);

  ELuoSiBlockShape* next = MakeShape();
  nextELuoSiBlockShape = next;
  if (next) {
    next->Pause();
    next->Init(mCurrentSpeed);
  }
  // Kept only once both references are set, so the stored game has the new pair.
  ELuoSiBlockRunKeeper::Keep();
}

void ELuoSiBlockGameManager::ShapeFallDown() {
  ELuoSiBlockController* controller = ELuoSiBlockController::Instance();
  ELuoSiBlockModel* model = controller ? controller->eLuoSiBlockModel.Get() : nullptr;
  // Asking has a side effect: when the game has ended, IsGameOver also saves the high score.
  if (model && model->IsGameOver()) {
    // The landed shape stays current, so nothing more spawns until a new game. The panel
    // waits a beat: the player should see the board that ended the game before it is covered.
    Invoke(kGameOverInvoke, kGameOverBeat, [] { ELuoSiBlockEventManager::FireEvent(ELuoSiBlockUIEvent::GAME_OVER); });
    ELuoSiBlockRunStore::Clear();  // the next visit starts a new game
    return;
  }
  // Only the reference is dropped; the landed blocks stay on the board. The next unpaused Update
  // finds no current shape and spawns one.
  currentELuoSiBlockShape.Reset();
  mHoldUsed = false;
  ELuoSiBlockRunKeeper::Keep();
}

// Uses HasEnded and not IsGameOver, because a mere question must not save anything.
bool ELuoSiBlockGameManager::RunInProgress() const {
  ELuoSiBlockController* controller = ELuoSiBlockController::Instance();
  const ELuoSiBlockModel* model = controller ? controller->eLuoSiBlockModel.Get() : nullptr;
  return model && !model->HasEnded() && !model->IsUntouched();
}

bool ELuoSiBlockGameManager::CanHold() const { return !mIsPause && !mHoldUsed && RunningShape(); }

// With one shape falling and another held, the two swap places; with nothing held, the preview
// falls and a new preview is made. Both shapes are read before any reference changes, because
// heldELuoSiBlockShape is overwritten on the way.
bool ELuoSiBlockGameManager::Hold() {
  if (!CanHold()) return false;
  ELuoSiBlockShape* current = RunningShape();
  ELuoSiBlockShape* held = HeldShape();
  current->PutAside(current->mHomePosition + holdOffset);
  heldELuoSiBlockShape = current;
  // SpawnShape returns at once while a current shape exists, so this must be cleared before the
  // call below.
  currentELuoSiBlockShape.Reset();
  mHoldUsed = true;
  if (held) {
    // It waited at its old speed; it falls at the game's.
    held->SetSpeed(mCurrentSpeed);
    MakeCurrent(held);
  } else {
    SpawnShape();
  }
  if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayHold();
  ELuoSiBlockRunKeeper::Keep();
  return true;
}

void ELuoSiBlockGameManager::RestoreShapes(const ELuoSiBlockRun& run) {
  mCurrentLevel = run.speedSteps;
  // Rebuilt from the initial interval: 0.8 with two steps becomes 0.533, then about 0.356. Steps
  // beyond maxSpeedLevel add no division. This has to come before the shapes are made, since
  // MakeShape hands mCurrentSpeed to Init.
  mCurrentSpeed = mInitSpeed;
  // The speed steps as UpgradeLevel took them, one division at a time.
  for (int step = 0; step < std::min(mCurrentLevel, maxSpeedLevel); ++step) mCurrentSpeed /= 1.5f;
  mHoldUsed = run.holdUsed;
  // A name without a template gives null, and that slot simply stays empty.
  auto make = [this](const std::string& name) -> ELuoSiBlockShape* {
    const ELuoSiBlockShapeData* data = ELuoSiBlockShapeTemplate(name);
    return data ? MakeShape(ShapeTemplatePath(*data)) : nullptr;
  };
  // A preview may already be waiting; it is destroyed before its reference is overwritten, or it
  // would remain in the scene.
  if (ELuoSiBlockShape* old = NextShape()) Destroy(old->gameObject());
  nextELuoSiBlockShape = make(run.next);
  if (ELuoSiBlockShape* next = NextShape()) next->Pause();
  if (ELuoSiBlockShape* held = make(run.held)) {
    held->PutAside(held->mHomePosition + holdOffset);
    heldELuoSiBlockShape = held;
  }
  // With nothing falling in the kept game, Update later promotes the restored next shape as at any
  // landing.
  if (!run.falling) return;
  if (ELuoSiBlockShape* falling = make(run.falling->shape)) {
    falling->SetQuarterTurns(run.falling->turns);
    MakeCurrent(falling);
    // Must follow MakeCurrent, which moves the shape to the spawn point.
    falling->transform()->SetPosition(
        {static_cast<float>(run.falling->root.x), static_cast<float>(run.falling->root.y), 0});
    // MakeCurrent has set the shape falling, so a paused game has to stop it again.
    if (mIsPause) falling->Pause();
  }
}

void ELuoSiBlockGameManager::RestartGame() {
  CancelInvoke(kGameOverInvoke);  // a new game started during the beat is not over
  mCurrentLevel = 0;
  mHoldUsed = false;
  if (ELuoSiBlockShape* held = HeldShape()) Destroy(held->gameObject());
  heldELuoSiBlockShape.Reset();
  if (Transform* container = blockContainer.Get()) {
    for (Transform* child : container->children()) Destroy(child->gameObject());
  }
  currentELuoSiBlockShape.Reset();
  ResetSpeed();
}

// A waiting shape was given the speed of the game before, so it is reset along with the game's own
// interval.
void ELuoSiBlockGameManager::ResetSpeed() {
  if (ELuoSiBlockShape* shape = CurrentShape()) shape->SetSpeed(mInitSpeed);
  if (ELuoSiBlockShape* shape = NextShape()) shape->SetSpeed(mInitSpeed);
  mCurrentSpeed = mInitSpeed;
}

// The level keeps counting past the cap while the speed stays put: with maxSpeedLevel 3, the
// fourth call makes the level 4 and returns. RestoreShapes applies the same cap.
void ELuoSiBlockGameManager::UpgradeLevel() {
  ++mCurrentLevel;
  if (mCurrentLevel > maxSpeedLevel) return;
  if (ELuoSiBlockShape* shape = CurrentShape()) {
    // The shape works out its own faster interval, and the game takes it over for the shapes made
    // later. The waiting shape is stepped as well, or it would fall at the old pace.
    mCurrentSpeed = shape->Upgrade();
  } else {
    mCurrentSpeed /= 1.5f;
  }
  if (ELuoSiBlockShape* shape = NextShape()) shape->Upgrade();
  if (ELuoSiBlockController* controller = ELuoSiBlockController::Instance()) {
    if (ELuoSiBlockView* view = controller->eLuoSiBlockView.Get()) view->ShowUpdateRoolTip();
  }
}

}  // namespace mg
