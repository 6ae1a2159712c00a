/*
 * Runs the cover's fades and the two callbacks as one tween sequence, while LateUpdate derives the
 * label's alpha from whatever alpha the cover has reached.
 */
#include "box_pushing/loading.h"

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"

namespace mg::pushbox {

void Loading::LateUpdate() {
  const CanvasGroup* group = cg.Get();
  Text* text = label.Get();
  if (!group || !text) return;
  constexpr float kShowFrom = 0.8f;  // cover alpha where the label starts to appear
  // Maps cover alpha 0.8..1 onto 0..1: 0.9 gives 0.5, and anything up to 0.8 clamps to 0.
  text->color.a = std::clamp((group->alpha - kShowFrom) / (1 - kShowFrom), 0.0f, 1.0f);
}

void Loading::Show(std::function<void()> onShow, std::function<void()> onHide) {
  CanvasGroup* group = cg.Get();
  // With no cover to fade, both callbacks still run, at once and in order, so the caller's change
  // goes through.
  if (!group) {
    if (onShow) onShow();
    if (onHide) onHide();
    return;
  }
  // A new level change replaces one in progress: only the newest stage gets built.
  _sequence.Kill();
  gameObject()->SetActive(true);
  group->alpha = 0;
  auto fade = [group](float to) {
    return DOFloat(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, 1.0f);
  };
  // Looked up again after onHide, which may have destroyed the object.
  Ref<GameObject> self = gameObject();
  _sequence = CreateSequence(this)
                  .Append(fade(1))
                  .AppendCallback([onShow] {
                    if (onShow) onShow();
                  })
                  .Append(fade(0))
                  .AppendCallback([onHide, self] {
                    if (onHide) onHide();
                    if (GameObject* obj = self.Get()) obj->SetActive(false);
                  });
}

}  // namespace mg::pushbox
