/*
 * Runs a scale tween on the target and an alpha tween on its canvas group side by side; the scale
 * tween reports completion. Show activates the object before tweening in, and Hide deactivates it
 * once tweening out has finished.
 */
#include "box_pushing/window_tween.h"

#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"

namespace mg::pushbox {

void WindowTween::Start() { Group(); }

CanvasGroup* WindowTween::Group() {
  Transform* t = tweenTarget.Get();
  if (!t) return nullptr;
  auto* group = t->gameObject()->GetComponent<CanvasGroup>();
  return group ? group : t->gameObject()->AddComponent<CanvasGroup>();
}

void WindowTween::TweenIn(std::function<void()> onOver) {
  Transform* t = tweenTarget.Get();
  if (!t) {
    // With nothing to animate the callback runs at once, so a caller waiting for it still
    // continues.
    if (onOver) onOver();
    return;
  }
  KillTweensOf(t);
  t->SetLocalScale(startScale);
  DOScale(t, Vec3{1, 1, 1}, tweenInTime).SetEase(Ease::OutBack).OnComplete([onOver] {
    if (onOver) onOver();
  });
  if (CanvasGroup* group = Group()) {
    // The fade is bound to the group, not the transform, so it has to be stopped separately.
    KillTweensOf(group);
    group->alpha = 0;
    DOFloat(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, tweenInTime);
  }
}

void WindowTween::TweenOut(std::function<void()> onOver) {
  Transform* t = tweenTarget.Get();
  if (!t) {
    if (onOver) onOver();
    return;
  }
  // No start values are set here: a window closed halfway through opening shrinks or grows on from
  // its current scale and alpha.
  KillTweensOf(t);
  DOScale(t, endScale, tweenOutTime).SetEase(Ease::InBack).OnComplete([onOver] {
    if (onOver) onOver();
  });
  if (CanvasGroup* group = Group()) {
    KillTweensOf(group);
    DOFloat(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, tweenOutTime);
  }
}

void WindowTween::Show(std::function<void()> onOver) {
  gameObject()->SetActive(true);
  TweenIn(std::move(onOver));
}

void WindowTween::Hide() {
  // Held as a Ref and looked up again when the tween ends, as the object may be gone by then.
  Ref<GameObject> self = gameObject();
  TweenOut([self] {
    if (GameObject* obj = self.Get()) obj->SetActive(false);
  });
}

}  // namespace mg::pushbox
