/*
 * Starts endless tweens on enable and kills them on disable, since the loops have no end of their
 * own.
 */
#include "box_pushing/win_effect.h"

#include "runtime/transform.h"
#include "runtime/tween/tweens.h"

namespace mg::pushbox {

void WinEffect::OnEnable() {
  if (Transform* g = glow.Get()) {
    // Each showing starts from the same pose, wherever the last one stopped.
    g->SetLocalRotation(0);
    DOLocalRotate(g, -360, 6).SetEase(Ease::Linear).SetLoops(-1);
  }
  for (size_t i = 0; i < stars.size(); ++i) {
    Transform* s = stars[i].Get();
    if (!s) continue;
    s->SetLocalScale({1, 1, 1});
    // The delay grows by star, so the third starts 0.3 seconds after the first.
    DOScale(s, 1.15f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetDelay(0.15f * static_cast<float>(i));
  }
}

void WinEffect::OnDisable() {
  if (Transform* g = glow.Get()) KillTweensOf(g);
  for (const Ref<Transform>& s : stars)
    if (Transform* t = s.Get()) KillTweensOf(t);
}

}  // namespace mg::pushbox
