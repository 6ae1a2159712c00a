#pragma once
// The one listener of every falling-blocks event: it turns each into calls on the board model,
// the game manager and the view. Created before any scene object starts (after the event
// bus), so the game manager's start-up event finds it listening.
#include <any>

#include "falling_blocks/eluosi_block_singleton.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class Camera;
class ELuoSiBlockEventManager;
class ELuoSiBlockModel;
class ELuoSiBlockView;
class GameObject;
class Text;

class ELuoSiBlockController : public ELuoSiBlockSingleton<ELuoSiBlockController> {
 public:
  static constexpr const char* kTypeName = "ELuoSiBlockController";
  static constexpr float kHintSeconds = 1.2f;
  static constexpr float kShakeSeconds = 0.05f;

  Ref<ELuoSiBlockModel> eLuoSiBlockModel;  // on the object tagged "Model"
  Ref<ELuoSiBlockView> eLuoSiBlockView;    // on the object tagged "View"
  Ref<GameObject> eLuoSiBlockHintObj;
  Ref<Text> eLuoSiBlockHintText;
  Ref<ELuoSiBlockEventManager> _mELuoSiBlockEventManager;
  Vec3 mCameraVector3;

  void Awake() override;

  void EnterPlayState(const std::any& payload);
  void GamePause(const std::any& payload);
  void GameOver(const std::any& payload);
  void ClearData(const std::any& payload);
  void CameraShake(const std::any& payload);
  void ShowHint(const std::any& payload);
  void GetScoreInfo(const std::any& payload);
  void HideHint();

 private:
  Ref<Camera> mMainCamera;
};

}  // namespace mg
