/*
 * Fits the side borders to the screen once during Init, then shows, hides and moves the aim line
 * each frame from the fruit manager's aim phase. The warning line follows the game manager's flag.
 * Transforms that weren't found leave their references empty, and the steps that use them do
 * nothing.
 */
#include "fruit_merge/line_manager.h"

#include "fruit_merge/fruit_manager.h"
#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/game_manager.h"
#include "fruit_merge/tools.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/transform.h"

namespace mg::PEVRA_BigWatermelon {
namespace {

void SetShown(const Ref<Transform>& t, bool shown) {
  if (Transform* tr = t.Get()) tr->gameObject()->SetActive(shown);
}

}  // namespace

// The camera has to be found before the borders are fitted, because the fit converts screen points
// through it. An entry that isn't a FruitManager becomes null, which turns the aim line's handling
// off.
void LineManager::Init(Transform* worldTrans, Transform*, const std::vector<Needed>& manager) {
  using Paths = GameObjectPathInSceneDefine;
  if (worldTrans) {
    m_BorderLine_Left = worldTrans->Find(Paths::BORDERLINE_LEFT_PATH);
    m_BorderLine_Right = worldTrans->Find(Paths::BORDERLINE_RIGHT_PATH);
    m_Aimline = worldTrans->Find(Paths::AIM_LINE_PATH);
    m_Warningline = worldTrans->Find(Paths::WARNING_LINE_PATH);
    Transform* cam = worldTrans->Find(Paths::Main_Camera_TRANS_PATH);
    m_MainCameraTrans = cam;
    m_MainCamera = cam ? cam->GetComponent<Camera>() : nullptr;
  }
  BorderLineSimpleAdaptScreen();
  m_FruitManager = manager.empty() ? nullptr : dynamic_cast<FruitManager*>(manager[0].manager);
  SetShown(m_Aimline, false);
}

// Moves only x, from screen points 0 and the full width, and keeps each border's y and z. The
// width is read at the call, so a changed screen size needs another call.
void LineManager::BorderLineSimpleAdaptScreen() {
  float width = static_cast<float>(Engine::Current().screenSize().x);
  auto fit = [this](const Ref<Transform>& ref, float screenX) {
    Transform* t = ref.Get();
    if (!t) return;
    Vec3 p = t->position();
    // At the screen's edge, but never wider than the box: a wide screen shows room beside it.
    p.x = FruitMergeLayout::BoxEdge(Tools::ScreenPosToWorldPos(t, m_MainCamera.Get(), {screenX, 0}).x);
    t->SetPosition(p);
  };
  fit(m_BorderLine_Left, 0);
  fit(m_BorderLine_Right, width);
}

// The game manager judges the line after this call and may switch the same object again within the
// frame; the later switch stands.
void LineManager::UpdateWarninglineHandle() { SetShown(m_Warningline, GameManager::Instance().GameOverWarning()); }

// The fruit manager, stepped first, has already told which pointer aims and whether its press
// began on a button.
void LineManager::UpdateAimlineHandle() {
  if (!m_FruitManager) return;
  // Only the press itself can show the line. One that began on a button, or with no fruit waiting,
  // stays without it for the whole hold, even if a fruit appears meanwhile.
  switch (m_FruitManager->aimPhase()) {
    case FruitManager::AimPhase::Down:
      if (!m_FruitManager->pressOnUi() && m_FruitManager->CurFruit()) SetShown(m_Aimline, true);
      break;
    case FruitManager::AimPhase::Held:
      UpdateAimlinePos();
      break;
    case FruitManager::AimPhase::Up:
      SetShown(m_Aimline, false);
      break;
    case FruitManager::AimPhase::None:
      break;
  }
}

// Takes x from the fruit rather than the pointer, so the line stays under the fruit wherever the
// fruit manager has put it.
void LineManager::UpdateAimlinePos() {
  Fruit* fruit = m_FruitManager ? m_FruitManager->CurFruit() : nullptr;
  Transform* aim = m_Aimline.Get();
  if (!fruit || !aim) return;
  Vec3 p = aim->position();
  p.x = fruit->transform()->position().x;
  aim->SetPosition(p);
}

void LineManager::Destroy() {
  m_BorderLine_Left.Reset();
  m_BorderLine_Right.Reset();
  m_Aimline.Reset();
  m_Warningline.Reset();
  m_MainCameraTrans.Reset();
  m_MainCamera.Reset();
  m_FruitManager = nullptr;
}

}  // namespace mg::PEVRA_BigWatermelon
