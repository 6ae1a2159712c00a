/*
 * Drives the hint label from one coroutine: ShowHint sets the text and restarts UpAni, which works
 * out a drop and an alpha for each frame and hands both to Pose. Pose counts the drop from rest_,
 * recorded once before the label is first moved, so restarts do not shift it.
 */
#include "lobby/rewards/hint_pop.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/scheduler.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/ease.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace mg {

void HintPop::Awake() {
  if (!contextRect) contextRect = GetRectTransform(this);
  if (RectTransform* rt = contextRect.Get()) {
    rest_ = rt->anchoredPosition();
    restKnown_ = true;
  }
  Pose(kRise, 0);
}

bool HintPop::isShowing() const { return Engine::Current().scheduler().IsRunning(upAniCor); }

void HintPop::ShowHint(const std::string& context) {
  if (Text* t = contextText.Get()) t->text = context;
  // Two running animations would both write the position and alpha, so the old one ends first.
  if (upAniCor) StopCoroutine(upAniCor);
  upAniCor = StartCoroutine(UpAni(0.5f));
  if (!upAniCor) LogError("hint: \"" + gameObject()->name + "\" is inactive, so the hint \"" + context + "\" stays hidden");
}

void HintPop::Pose(float rise, float alpha) {
  RectTransform* rt = contextRect.Get();
  if (!rt) return;
  // Covers a contextRect that was still unset when Awake ran.
  if (!restKnown_) {
    rest_ = rt->anchoredPosition();
    restKnown_ = true;
  }
  rt->SetAnchoredPosition({rest_.x, rest_.y - rise});
  GameObject* obj = rt->gameObject();
  auto* group = obj->GetComponent<CanvasGroup>();
  if (!group) group = obj->AddComponent<CanvasGroup>();
  group->alpha = alpha;
  // A hint never takes the pointer from what lies under it.
  group->blocksRaycasts = false;
}

Routine HintPop::UpAni(float time) {
  for (float t = 0; t < time; t += Time::deltaTime()) {
    const float k = std::clamp(t / time, 0.0f, 1.0f);
    // Halfway, at t = 0.25 of 0.5, k is 0.5 and OutCubic gives 0.875, so the label sits 22.5 units
    // low at alpha 0.5.
    Pose(kRise * (1 - EvaluateEase(Ease::OutCubic, k)), k);
    co_await WaitForNextFrame{};
  }
  // The loop ends without drawing k = 1, so the final pose is set here.
  Pose(0, 1);
  co_await WaitForSeconds{kHold};
  for (float t = 0; t < kFadeOut; t += Time::deltaTime()) {
    Pose(0, 1 - std::clamp(t / kFadeOut, 0.0f, 1.0f));
    co_await WaitForNextFrame{};
  }
  Pose(0, 0);
}

}  // namespace mg
