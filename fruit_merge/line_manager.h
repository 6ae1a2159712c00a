#pragma once
// The box's side borders fitted to the screen's edges, the aim line under the waiting fruit and
// the warning line near the top.
#include "fruit_merge/game_config.h"
#include "runtime/object.h"
#include "runtime/render/camera.h"
#include "runtime/game_object.h"
#include "runtime/transform.h"


namespace mg::PEVRA_BigWatermelon {

class FruitManager;

class LineManager : public IManager {
 public:
  // manager[0]: the FruitManager.
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  void Destroy() override;
  void BorderLineSimpleAdaptScreen();
  void UpdateWarninglineHandle();
  void UpdateAimlineHandle();
  void UpdateAimlinePos();

 private:
  Ref<Transform> m_BorderLine_Left;
  Ref<Transform> m_BorderLine_Right;
  Ref<Transform> m_Aimline;
  Ref<Transform> m_Warningline;
  Ref<Transform> m_MainCameraTrans;
  Ref<Camera> m_MainCamera;
  FruitManager* m_FruitManager = nullptr;
};

}  // namespace mg::PEVRA_BigWatermelon
