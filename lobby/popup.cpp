/*
 * Grows a popup in when it starts, and on Close shrinks and fades it before destroying it.
 */
#include "lobby/popup.h"

#include "lobby/base_scene.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"

namespace mg {
namespace {

constexpr float kOpenDuration = 0.25f;
constexpr float kCloseDuration = 0.5f;

}  // namespace

void GrowIn(Transform* t) {
  if (!t) return;
  // A grow-in still running would fight the new one over the scale.
  KillTweensOf(t);
  t->SetLocalScale({0.85f, 0.85f, 1});
  DOScale(t, 1.0f, kOpenDuration).SetEase(Ease::OutBack).SetUpdate(true);
}

void GrowInCard(GameObject* panel) {
  if (panel) GrowIn(panel->transform()->Find("Card"));
}

void Popup::Start() {
  if (onOpen) onOpen();
  GrowIn(transform());
}

void Popup::Close() {
  if (closing_) return;
  // Set before onClose runs, so a Close called from that callback returns at once and the scene is
  // told once.
  closing_ = true;
  if (onClose) onClose();
  if (parentScene) parentScene->ClosePopup(this);
  // The closing animation: shrink and fade, then the popup goes.
  // Unscaled, like the opening: a message over a paused game still closes.
  DOScale(transform(), 0.85f, kCloseDuration * 0.6f).SetEase(Ease::InBack).SetUpdate(true);
  auto* group = GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  // Input stops at once, while the popup is still fading.
  group->interactable = false;
  group->blocksRaycasts = false;
  DOFloat(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, kCloseDuration * 0.6f)
      .SetUpdate(true);
  // The animations end after 0.3 s, the object goes at 0.5 s; the Ref is tested in case it went
  // earlier.
  Ref<GameObject> self = gameObject();
  DOVirtual::DelayedCall(this, kCloseDuration, [self] {
    if (self) Destroy(self.Get());
  }, true);
}

}  // namespace mg
