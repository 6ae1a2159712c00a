/*
 * Keeps a list of enabled canvases and fits the root ones to the screen. OnEnable puts a canvas in
 * the list, OnDisable and OnDestroy take it out, so the raw pointers in it do not outlive their
 * canvases. RefreshAll goes through the list, with CanvasScaler giving the factor, and then has
 * the layout groups place their children.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_overlay.h"

namespace mg {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> list;
  return list;
}
void Forget(Canvas* c) {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

uint64_t Canvas::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

void Canvas::OnEnable() {
  auto& list = Registry();
  if (std::find(list.begin(), list.end(), this) == list.end()) {
    // Sorted by serial, not appended: with canvases 1 and 3 listed, canvas 2 goes back between
    // them when enabled again.
    auto at = std::upper_bound(list.begin(), list.end(), serial_,
                               [](uint64_t serial, const Canvas* c) { return serial < c->serial_; });
    list.insert(at, this);
  }
  if (Engine* engine = Engine::TryCurrent()) GetRenderSystem(*engine).AddOverlay(&UiOverlay::Instance());
  if (renderMode == RenderMode::WorldSpace) {
    static bool warned = false;
    if (!warned) Log("ui: world-space canvases are drawn as screen overlays");
    warned = true;
  }
  Refresh();
}

void Canvas::OnDisable() { Forget(this); }
void Canvas::OnDestroy() { Forget(this); }

RectTransform* Canvas::rectTransform() const { return GetRectTransform(this); }

// Climbs to the top without stopping at the first match, so the outermost enabled canvas wins.
// Disabled ones are passed over, and a canvas with none above it is its own root.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  Engine* engine = Engine::TryCurrent();
  Vec2i screen = engine ? engine->screenSize() : Vec2i{540, 960};
  auto* scaler = GetComponent<CanvasScaler>();
  float s = scaler ? scaler->ComputeScale(screen) : 1.0f;
  // Written as !(s > 0) so that NaN is caught too; a zero would break the divisions below.
  if (!(s > 0) || !std::isfinite(s)) s = 1;
  // Size times scale gives the screen again: 540 x 960 at 0.5 makes a rect of 1080 x 1920, centred
  // on (270, 480).
  Vec2 size{screen.x / s, screen.y / s};
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
  // The rect itself is compared as well as the screen and scale, so a root canvas that other code
  // moved or resized is fitted again.
  if (screen == lastScreen_ && s == scaleFactor_ && rt->sizeDelta() == size && rt->position() == centre &&
      rt->localScale() == Vec3{s, s, 1})
    return;
  lastScreen_ = screen;
  scaleFactor_ = s;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetLocalScale({s, s, 1});
  rt->SetRotation(0);
  rt->SetPosition(centre);
}

void Canvas::RefreshAll() {
  // Copy: refreshing never adds canvases, but be safe against re-entry.
  std::vector<Canvas*> list = Registry();
  for (Canvas* c : list) c->Refresh();
  // Layouts come after the canvases because they read rects that depend on the canvas size.
  LayoutGroup::RebuildAll();
}

float CanvasScaler::ComputeScale(Vec2i screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float byWidth = static_cast<float>(screen.x) / referenceResolution.x;
  const float byHeight = static_cast<float>(screen.y) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending the logarithms makes doubling and halving cancel out: factors 2 and 0.5 at weight 0.5
  // give 1, where a plain average would give 1.25.
  return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), Clamp01(matchWidthOrHeight)));
}

Canvas* CreateCanvas(const CanvasDef& def, Transform* parent) {
  Engine::BuildScope scope;
  GameObject* go = GameObject::CreateWith<RectTransform>(def.name, parent);
  go->layer = 5;  // "UI"
  // The scaler is added and set up before the canvas, because Canvas::OnEnable refreshes and looks
  // for it to get the scale.
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->screenMatchMode = def.screenMatchMode;
  scaler->matchWidthOrHeight = def.matchWidthOrHeight;
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = def.sortingOrder;
  return canvas;
}

}  // namespace mg
