/*
 * Connects the event bus to the board, the game manager and the view. Awake looks up the camera,
 * model and view and registers one handler per event, so the bus has to exist by then or nothing
 * is registered. Each handler runs inside the Fire call that triggered it and skips a target that
 * is absent. Scores travel from the model to the view, while pausing and resuming go to the game
 * manager.
 */
#include "falling_blocks/eluosi_block_controller.h"

#include <string>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_event_manager.h"
#include "falling_blocks/eluosi_block_game_manager.h"
#include "falling_blocks/eluosi_block_model.h"
#include "falling_blocks/eluosi_block_view.h"
#include "host_bridge/adsdk.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/text.h"

namespace mg {
namespace {

// Payloads arrive boxed; a payload of the wrong kind reads as the default.
template <class T>
T Unbox(const std::any& payload, T fallback) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
  // exact type: a boxed long does not read as an int.
  if (const T* value = std::any_cast<T>(&payload)) return *value;
  return fallback;
}

std::string UnboxText(const std::any& payload) {
  if (const auto* s = std::any_cast<std::string>(&payload)) return *s;
  // A null char pointer becomes empty text, because building a std::string from null is undefined.
  if (const auto* c = std::any_cast<const char*>(&payload)) return *c ? *c : "";
  return "";
}

}  // namespace

void ELuoSiBlockController::Awake() {
  ELuoSiBlockSingleton::Awake();
  if (Camera* camera = Camera::main()) {
    mMainCamera = camera;
    // The rest position is taken once, before any shake, and each shake puts the camera back
    // there.
    mCameraVector3 = camera->transform()->position();
  }
  if (GameObject* obj = GameObject::FindWithTag("Model")) eLuoSiBlockModel = obj->GetComponent<ELuoSiBlockModel>();
  if (GameObject* obj = GameObject::FindWithTag("View")) eLuoSiBlockView = obj->GetComponent<ELuoSiBlockView>();
  if (!eLuoSiBlockModel) LogError("falling blocks: no board model on an object tagged Model");
  if (!eLuoSiBlockView) LogError("falling blocks: no view on an object tagged View");

  _mELuoSiBlockEventManager = ELuoSiBlockEventManager::Instance();
  ELuoSiBlockEventManager* bus = _mELuoSiBlockEventManager.Get();
  if (!bus) {
    LogError("falling blocks: the event bus must be created before the controller");
    return;
  }
  // The listeners hold a Ref instead of a bare this and look it up on each event, so an event that
  // finds the Ref empty is dropped.
  Ref<ELuoSiBlockController> self(this);
  auto bind = [self](void (ELuoSiBlockController::*handler)(const std::any&)) {
    return [self, handler](const std::any& payload) {
      if (ELuoSiBlockController* c = self.Get()) (c->*handler)(payload);
    };
  };
  bus->Listen(ELuoSiBlockUIEvent::ENTER_PLAY_STATE, bind(&ELuoSiBlockController::EnterPlayState));
  bus->Listen(ELuoSiBlockUIEvent::GAME_PAUSE, bind(&ELuoSiBlockController::GamePause));
  bus->Listen(ELuoSiBlockUIEvent::GAME_OVER, bind(&ELuoSiBlockController::GameOver));
  bus->Listen(ELuoSiBlockUIEvent::CLEAR_DATA, bind(&ELuoSiBlockController::ClearData));
  bus->Listen(ELuoSiBlockUIEvent::CAMERA_SHAKE, bind(&ELuoSiBlockController::CameraShake));
  bus->Listen(ELuoSiBlockUIEvent::SHOW_HINT, bind(&ELuoSiBlockController::ShowHint));
  // Both score events share one handler, which ignores the payload; the panel type sent with
  // GET_SCORE_INFO has no effect here.
  bus->Listen(ELuoSiBlockUIEvent::REFRESH_SCORE, bind(&ELuoSiBlockController::GetScoreInfo));
  bus->Listen(ELuoSiBlockUIEvent::GET_SCORE_INFO, bind(&ELuoSiBlockController::GetScoreInfo));
}

// A payload of true starts a new game; false, or a payload that is not a bool, only resumes the
// running one. The board is refreshed before play is let go.
void ELuoSiBlockController::EnterPlayState(const std::any& payload) {
  bool newGame = Unbox<bool>(payload, false);
  if (newGame) {
    if (ELuoSiBlockModel* model = eLuoSiBlockModel.Get()) model->RefreshGame();
  }
  if (ADSDK::Ins) ADSDK::Ins->StartVideo();
  // Goes through the player's resume because GamePause set the player's pause, and StartGame alone
  // returns while that is set.
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->ResumeGameByPlayer();
}

void ELuoSiBlockController::GamePause(const std::any&) {
  if (ELuoSiBlockView* view = eLuoSiBlockView.Get()) view->PauseGame();
  if (ELuoSiBlockGameManager* gm = ELuoSiBlockGameManager::Instance()) gm->PauseGameByPlayer();
}

void ELuoSiBlockController::GameOver(const std::any&) {
  if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->PlayGameOver();
  if (ELuoSiBlockView* view = eLuoSiBlockView.Get()) view->GameOver();
}

void ELuoSiBlockController::ClearData(const std::any& payload) {
  ELuoSiBlockModel* model = eLuoSiBlockModel.Get();
  if (!model) return;
  // Cleared before the score record is read, so the view receives the values as they stand after
  // clearing. Without an int payload the panel type passed on is -1.
  model->ClearData();
  if (ELuoSiBlockView* view = eLuoSiBlockView.Get()) view->UpdatePanelInfo(Unbox<int>(payload, -1), model->GetScoreInfo());
}

void ELuoSiBlockController::CameraShake(const std::any&) {
  Camera* camera = mMainCamera.Get();
  if (!camera) return;
  Transform* t = camera->transform();
  Vec3 home = mCameraVector3;
  // Tweens already on the camera are ended first, so that two shakes in quick succession do not
  // run on top of each other.
  KillTweensOf(t, true);
  // The end position is the one saved in Awake, not the current one; a shake that begins while the
  // camera is displaced therefore cannot leave it shifted.
  DOShakePosition(t, kShakeSeconds, {0, 0.2f, 0}, 10, 90, true)
      .SetEase(Ease::Linear)
      .OnComplete([t, home] { t->SetPosition(home); });
}

void ELuoSiBlockController::ShowHint(const std::any& payload) {
  GameObject* box = eLuoSiBlockHintObj.Get();
  if (!box) return;
  box->SetActive(true);
  if (Text* text = eLuoSiBlockHintText.Get()) text->text = UnboxText(payload);
  // Drops the hide still pending from an earlier hint. With hints at 0 s and 1.0 s, the box closes
  // at 2.2 s; the first timer would have closed it at 1.2 s.
  CancelInvoke("HideHint");
  Invoke("HideHint", kHintSeconds, [this] { HideHint(); });
}

void ELuoSiBlockController::GetScoreInfo(const std::any&) {
  ELuoSiBlockModel* model = eLuoSiBlockModel.Get();
  ELuoSiBlockView* view = eLuoSiBlockView.Get();
  if (!model || !view) return;
  view->UpdateScoreInfo(model->GetScoreInfo());
}

void ELuoSiBlockController::HideHint() {
  if (GameObject* box = eLuoSiBlockHintObj.Get()) box->SetActive(false);
}

}  // namespace mg
