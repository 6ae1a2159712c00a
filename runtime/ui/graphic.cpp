/*
 * Flattens the canvas hierarchy into one back-to-front list of graphics and answers pointer hits
 * from the same list. CollectUiDrawOrder refreshes the canvases, sorts those that draw on their
 * own and walks each one's tree, carrying mask clips downwards. UiRaycast builds a fresh list and
 * reads it backwards, so what is drawn last is hit first.
 */
#include "runtime/ui/graphic.h"

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_draw_order.h"

namespace mg {

RectTransform* Graphic::rectTransform() const { return GetRectTransform(this); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vec2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsWorldPoint(screenPoint);
}

Color Graphic::DrawColor(float alpha) const {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

namespace {

bool DrawsOnItsOwn(const Canvas* c) { return c->isRootCanvas() || c->overrideSorting; }

// Disjoint rectangles give a zero size, not a negative one: x spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0.
Rect Overlap(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// clipped and clip are passed by value, so a mask narrows its own object and descendants but not
// its siblings.
void CollectGraphics(Canvas* canvas, Transform* t, std::vector<UiDrawItem>& out, bool clipped = false, Rect clip = {}) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (t->IsRectTransform()) {
    auto* rt = static_cast<RectTransform*>(t);
    rt->EnsureSynced();
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
      clip = clipped ? Overlap(clip, rt->WorldRect()) : rt->WorldRect();
      clipped = true;
    }
  }
  for (auto& comp : go->components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (g && g->enabled() && !g->IsDestroyRequested()) out.push_back({canvas, g, clipped, clip});
  }
  for (Transform* child : t->children()) {
    // Such a canvas has its own entry in CollectUiDrawOrder, so descending here would list its
    // graphics twice. Its own walk starts unclipped: masks above it do not cut it.
    if (auto* nested = child->gameObject()->GetComponent<Canvas>();
        nested && nested != canvas && nested->enabled() && nested->overrideSorting)
      continue;
    CollectGraphics(canvas, child, out, clipped, clip);
  }
}

}  // namespace

void CollectUiDrawOrder(std::vector<UiDrawItem>& out) {
  out.clear();
  Canvas::RefreshAll();
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::All())
    if (c->isActiveAndEnabled() && DrawsOnItsOwn(c)) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : canvases) CollectGraphics(c, c->transform(), out);
}

std::vector<UiHit> UiRaycast(Vec2 screenPoint, bool includeNonBlocking) {
  std::vector<UiDrawItem> order;
  CollectUiDrawOrder(order);
  std::vector<UiHit> hits;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget || (it->clipped && !it->clip.Contains(screenPoint)) || !g->Raycast(screenPoint)) continue;
    CanvasGroup::State s = CanvasGroup::Effective(g->gameObject());
    // A graphic that is merely not interactable stays in the list, with the flag passed on in the
    // hit.
    if (!s.blocksRaycasts && !includeNonBlocking) continue;
    hits.push_back({g, it->canvas, s.interactable, s.blocksRaycasts});
  }
  return hits;
}

}  // namespace mg
