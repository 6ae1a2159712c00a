/*
 * Folds the canvas groups on an object and its ancestors into one state, starting from full alpha
 * with both flags true.
 */
#include "runtime/ui/canvas_group.h"

#include "runtime/game_object.h"

namespace mg {

CanvasGroup::State CanvasGroup::Effective(const GameObject* obj) {
  State s;
  for (const GameObject* o = obj; o;) {
    bool stop = false;
    if (o->MayHold(Component::kCanvasGroupKind)) {
      for (auto& c : o->components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Acted on after the loop, so other groups on the same object still count whatever their
        // order.
        stop = stop || g->ignoreParentGroups;
      }
    }
    if (stop) break;
    Transform* p = o->transform()->parent();
    o = p ? p->gameObject() : nullptr;
  }
  return s;
}

}  // namespace mg
