/*
 * Gathers layout problems from the live scene as a list of object paths and messages. CheckLayout
 * first puts the UI graphics in draw order and finds the last full-screen cover, then walks
 * controls, world renderers and UI texts in that order. The later passes depend on the earlier
 * ones: the draw indices decide what is behind the cover, and the accepted controls are compared
 * with world objects and texts. Texts that pass the visibility filters are handed at the end to
 * CheckTextContrast, which redraws the frame offscreen with texts switched off and then restores
 * what it changed.
 */
#include "runtime/ui_controls/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_system.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"
#include "runtime/render/text_builder.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_draw_order.h"
#include "runtime/ui/ui_overlay.h"
#include "runtime/ui_controls/selectable.h"
#include "runtime/ui_controls/text_contrast.h"

namespace mg {
namespace {

// Pixels of slack: rounding and anti-aliased edges are not faults.
constexpr float kSlack = 1.5f;

std::string Describe(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return buf;
}

// The slack applies to each edge: on a screen 1280 wide, a right edge at 1281 passes and one at
// 1282 does not.
bool Inside(const Rect& r, Vec2i screen) {
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= static_cast<float>(screen.x) + kSlack &&
         r.y + r.height <= static_cast<float>(screen.y) + kSlack;
}

bool Covers(const Rect& r, Vec2i screen) {
  return r.x <= kSlack && r.y <= kSlack && r.x + r.width >= static_cast<float>(screen.x) - kSlack &&
         r.y + r.height >= static_cast<float>(screen.y) - kSlack;
}

// The overlap must exceed the slack on both axes. Rects that merely touch give 0 and separated
// ones a negative size, so neither counts; a 2 pixel overlap in width and height does.
bool Intersect(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

bool Related(GameObject* a, GameObject* b) {
  return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// Looks at canvas group opacity alone; a graphic's own colour alpha has to be tested by the
// caller, as the text pass does.
bool Visible(GameObject* g) { return CanvasGroup::Effective(g).alpha > 0.01f; }

// The screen rect the text's glyphs cover; empty when nothing is drawn.
bool InkRect(Text* text, Rect& out) {
  // On false, out is left untouched, so callers must test the result before reading it.
  RectTransform* rt = text->rectTransform();
  if (!rt) return false;
  const TextBlock& block = text->Layout();
  if (block.glyphs.empty()) return false;
  const Affine2D& m = rt->localToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const PlacedGlyph& g : block.glyphs) {
    const Rect& r = g.local;
    // Taking the min and max of both transformed corners keeps the rect's size positive when a
    // negative scale swaps them.
    for (Vec3 p : {m.Apply({r.x, r.y, 0}), m.Apply({r.x + r.width, r.y + r.height, 0})}) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

std::string Hex(Color c) {
  char buf[8];
  // Clamping keeps each channel to two hex digits, so the result exactly fills buf with its '#'
  // and terminator. For example 0.5 becomes 127.5, rounds to 128 and prints as 80. Alpha is not
  // shown.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return buf;
}

// A world renderer's bounds in screen pixels (origin bottom-left).
Rect OnScreen(Camera* camera, const Rect& b) {
  const Vec3 lo = camera->WorldToScreenPoint({b.x, b.y, 0});
  const Vec3 hi = camera->WorldToScreenPoint({b.x + b.width, b.y + b.height, 0});
  // The corners may come back in either order, so the smaller one is the origin and the sizes are
  // absolute.
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

std::string ContrastFault(const std::string& text, const TextContrast& c) {
  char ratio[64];
  // The ratio is rounded down so that a near miss never reads as a pass: 4.47 prints as 4.4, where
  // ordinary rounding would give "4.5:1, below 4.5:1".
  std::snprintf(ratio, sizeof ratio, "%.1f:1, below %.1f:1", std::floor(c.ratio * 10) / 10, kMinTextContrast);
  return "text \"" + text + "\" contrast " + ratio + " (" + Hex(c.text) + (c.onOutline ? " on its outline " : " on ") +
         Hex(c.behind) + ")";
}

// Every text in sight against what is drawn behind it: the frame is drawn once more with the
// texts left out (and, when the world shows texts, once with only the world's, to find their
// ink).
void CheckTextContrast(Engine& engine, const std::vector<const UiDrawItem*>& uiTexts, const std::vector<TextMesh*>& worldTexts,
                       std::vector<LayoutProblem>& problems) {
  if (uiTexts.empty() && worldTexts.empty()) return;
  RenderSystem& render = GetRenderSystem(engine);
  UiOverlay& ui = UiOverlay::Instance();
  Image withWorldTexts, behind;
  ui.drawsTexts = false;
  // Without world texts this first render is skipped and withWorldTexts stays empty, which is
  // harmless because the loop that reads it then has nothing to visit.
  bool drawn = worldTexts.empty() || render.RenderOffscreen(withWorldTexts);
  std::vector<float> alphas;
  for (TextMesh* t : worldTexts) {
    alphas.push_back(t->color.a);
    // Zero alpha takes the world texts out of the second render; the pixels that differ between
    // the two images are then their ink.
    t->color.a = 0;
  }
  drawn = drawn && render.RenderOffscreen(behind);
  // Must run even when a render failed, hence before the early return, and before
  // MeasureInkContrast reads the colours below.
  for (size_t i = 0; i < worldTexts.size(); ++i) worldTexts[i]->color.a = alphas[i];
  ui.drawsTexts = true;
  if (!drawn) {
    problems.push_back({"", "the frame could not be drawn to judge text contrast"});
    return;
  }
  const Viewport& viewport = engine.viewport();
  for (const UiDrawItem* item : uiTexts) {
    // The cast holds because CheckLayout lists an item here only after a dynamic_cast to Text
    // succeeded.
    auto* text = static_cast<Text*>(item->graphic);
    const float alpha = CanvasGroup::Effective(text->gameObject()).alpha;
    const TextContrast c = MeasureTextContrast(*text, behind, viewport, item->clipped ? &item->clip : nullptr, alpha);
    if (c.judged && c.ratio < kMinTextContrast) problems.push_back({text->gameObject()->GetPath(), ContrastFault(text->text, c)});
  }
  Camera* camera = Camera::main();
  for (TextMesh* t : worldTexts) {
    const Rect r = OnScreen(camera, t->bounds());
    // Turns a rect with a bottom-left origin in the viewport into window pixels with a top-left
    // origin. With offset.y 100, size.y 600, r.y 50 and height 20, the top lands at 700 - 70 =
    // 630.
    const Rect area{r.x + static_cast<float>(viewport.offset.x),
                    static_cast<float>(viewport.offset.y + viewport.size.y) - (r.y + r.height), r.width, r.height};
    const TextContrast c = MeasureInkContrast(t->color, withWorldTexts, behind, area);
    if (c.judged && c.ratio < kMinTextContrast) problems.push_back({t->gameObject()->GetPath(), ContrastFault(t->text, c)});
  }
}

}  // namespace

std::vector<LayoutProblem> CheckLayout() {
  std::vector<LayoutProblem> problems;
  Engine* engine = Engine::TryCurrent();
  EventSystem* events = EventSystem::current();
  // An unusable setup is reported as a problem with an empty path, so it cannot be mistaken for a
  // clean result.
  if (!engine || !events) return {{"", "no engine with an event system to check"}};
  const Vec2i screen = engine->screenSize();

  std::vector<UiDrawItem> order;
  CollectUiDrawOrder(order);
  std::unordered_map<const GameObject*, size_t> drawIndex;
  // The last full-screen graphic that stops the pointer hides everything drawn before it.
  // Any such cover hides the world, which is drawn under the UI.
  size_t cover = 0;
  // Kept apart from cover because index 0 means both "no cover" and "the first graphic is the
  // cover".
  bool worldCovered = false;
  for (size_t i = 0; i < order.size(); ++i) {
    Graphic* g = order[i].graphic;
    // emplace keeps the first index if an object appears more than once in the order.
    drawIndex.emplace(g->gameObject(), i);
    RectTransform* rt = g->rectTransform();
    if (!g->raycastTarget || !rt || !CanvasGroup::Effective(g->gameObject()).blocksRaycasts) continue;
    if (Covers(rt->WorldRect(), screen)) {
      cover = i;
      worldCovered = true;
    }
  }
  // Where an object's drawing starts: its own graphic, else its nearest drawn ancestor's.
  auto drawnAt = [&](GameObject* obj) -> size_t {
    for (Transform* t = obj->transform(); t; t = t->parent()) {
      auto it = drawIndex.find(t->gameObject());
      if (it != drawIndex.end()) return it->second;
    }
    // With no drawn graphic at or above it, an object counts as drawn first, and so behind any
    // cover with a higher index.
    return 0;
  };
  // Strictly less, so the cover itself is still judged: with cover at 12, index 11 is hidden and
  // 12 is not.
  auto behindCover = [&](GameObject* obj) { return drawnAt(obj) < cover; };

  struct Control {
    GameObject* obj;
    Rect rect;
    size_t drawn;
  };
  std::vector<Control> controls;
  for (Selectable* s : Selectable::allSelectables()) {
    GameObject* obj = s->gameObject();
    RectTransform* rt = GetRectTransform(s);
    if (!rt || !rt->canvas() || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    if (!Visible(obj) || !CanvasGroup::Effective(obj).blocksRaycasts || behindCover(obj)) continue;
    const Rect r = rt->WorldRect();
    if (r.width <= 0 || r.height <= 0) continue;
    // Added before the screen test, so a control that fails it is still compared with later
    // controls, world objects and texts. Comparing only with those already listed reports each
    // overlapping pair once.
    controls.push_back({obj, r, drawnAt(obj)});
    if (!Inside(r, screen)) {
      problems.push_back({obj->GetPath(), "control " + Describe(r) + " is not inside the screen"});
      continue;
    }
    for (const Control& other : controls)
      if (other.obj != obj && Intersect(r, other.rect) && !Related(obj, other.obj))
        problems.push_back({obj->GetPath(), "control overlaps the control " + other.obj->GetPath()});
    GameObject* hit = events->RaycastAt(r.Center());
    if (!hit) problems.push_back({obj->GetPath(), "nothing takes a press at the control's centre"});
    else if (!hit->transform()->IsChildOf(rt))
      problems.push_back({obj->GetPath(), hit->GetPath() + " covers the control's centre"});
  }

  // World things under a control are hidden by it, and a press there is ambiguous. Backdrops
  // (more than half the screen) lie under everything on purpose.
  Camera* camera = worldCovered ? nullptr : Camera::main();
  std::vector<TextMesh*> worldTexts;  // the world's texts in sight, to judge their contrast
  if (camera) {
    const float screenArea = static_cast<float>(screen.x) * static_cast<float>(screen.y);
    for (Renderer* r : Renderer::All()) {
      if (!r->gameObject() || r->IsDestroyRequested() || !r->isActiveAndEnabled()) continue;
      // The mask on the layer keeps the shift within 0 to 31; layer 5 tests bit 5 of the culling
      // mask.
      if (!(camera->cullingMask & (1u << (r->gameObject()->layer & 31)))) continue;
      if (auto* sprite = dynamic_cast<SpriteRenderer*>(r); sprite && sprite->color.a <= 0.01f) continue;
      // Collected ahead of the backdrop test, so even a text covering over half the screen has its
      // contrast judged.
      if (auto* text = dynamic_cast<TextMesh*>(r); text && !text->text.empty() && text->color.a > 0.01f)
        worldTexts.push_back(text);
      const Rect onScreen = OnScreen(camera, r->bounds());
      // On a 1280x720 screen the limit is 460800 square pixels, so an 800x600 sprite is passed
      // over as a backdrop.
      if (onScreen.width * onScreen.height > screenArea / 2) continue;
      for (const Control& c : controls)
        if (Intersect(onScreen, c.rect))
          problems.push_back({r->gameObject()->GetPath(), "world object lies under the control " + c.obj->GetPath()});
    }
  }

  struct Ink {
    Text* text;
    Rect rect;
  };
  std::vector<Ink> inks;
  // These point into order, which must not be resized or destroyed until CheckTextContrast has
  // returned.
  std::vector<const UiDrawItem*> read;  // texts in sight, to judge against what is behind them
  for (const UiDrawItem& item : order) {
    auto* text = dynamic_cast<Text*>(item.graphic);
    if (!text || text->text.empty() || text->color.a <= 0.01f || !Visible(text->gameObject())) continue;
    GameObject* obj = text->gameObject();
    // Tested before the cover check, because a text has to fit its box even while something hides
    // it.
    if (text->overflows()) problems.push_back({obj->GetPath(), "text \"" + text->text + "\" overflows its box"});
    Rect ink;
    if (behindCover(obj) || !InkRect(text, ink)) continue;
    if (!Inside(ink, screen)) problems.push_back({obj->GetPath(), "text " + Describe(ink) + " runs off the screen"});
    for (const Ink& other : inks)
      if (Intersect(ink, other.rect) && !Related(obj, other.text->gameObject()))
        problems.push_back({obj->GetPath(), "text overlaps the text " + other.text->gameObject()->GetPath()});
    // A label drawn over a tappable card is fine; a control drawn over a text hides it.
    const size_t drawn = drawnAt(obj);
    // Only a control with a higher draw index can hide the text: one at 7 hides a text at 5, but
    // not a text at 9.
    for (const Control& c : controls)
      if (c.drawn > drawn && Intersect(ink, c.rect) && !Related(obj, c.obj))
        problems.push_back({obj->GetPath(), "text is hidden under the control " + c.obj->GetPath()});
    // Added after the comparisons, so a text is never tested against itself and each pair is
    // reported once.
    inks.push_back({text, ink});
    read.push_back(&item);
  }

  CheckTextContrast(*engine, read, worldTexts, problems);
  return problems;
}

}  // namespace mg
