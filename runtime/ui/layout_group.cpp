/*
 * Lines up the children of layout groups in rows or columns. Enabled groups register themselves,
 * and RebuildAll runs them by depth in the hierarchy. One Rebuild serves both directions by
 * working along a main and a cross axis: it gathers the children that take part, measures them,
 * shares out the spare room and then writes their rects, turning main and cross back into x and y
 * at the end.
 */
#include "runtime/ui/layout_group.h"

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"

namespace mg {

namespace {
std::vector<LayoutGroup*>& Registry() {
  static std::vector<LayoutGroup*> list;
  return list;
}
void Forget(LayoutGroup* g) {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), g), list.end());
}
int Depth(const Component* c) {
  int d = 0;
  for (Transform* t = c->transform()->parent(); t; t = t->parent()) ++d;
  return d;
}
// 0, 0.5 or 1 along x (left..right) and y (top..bottom) for an alignment.
Vec2 AlignmentFactors(TextAnchor a) {
  // Relies on TextAnchor listing three alignments per row, top row first: value 5 gives 5 % 3 = 2
  // and 5 / 3 = 1, so (1, 0.5), right and middle.
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}
}  // namespace

void LayoutGroup::OnEnable() {
  auto& list = Registry();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void LayoutGroup::OnDisable() { Forget(this); }
void LayoutGroup::OnDestroy() { Forget(this); }

void LayoutGroup::RebuildAll() {
  std::vector<std::pair<int, LayoutGroup*>> order;
  for (LayoutGroup* g : Registry())
    if (g->isActiveAndEnabled()) order.emplace_back(Depth(g), g);
  // Outer groups go first because they may resize the rect that an inner group then divides among
  // its own children.
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, g] : order) g->Rebuild();
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
  RectTransform* self = GetRectTransform(this);
  if (!self) return;
  std::vector<RectTransform*> items;
  for (Transform* t : self->children()) {
    if (!t->IsRectTransform() || !t->gameObject()->activeSelf()) continue;
    if (auto* le = t->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    items.push_back(static_cast<RectTransform*>(t));
  }
  if (reverseArrangement) std::reverse(items.begin(), items.end());
  // Also keeps the divisions by n below away from zero.
  if (items.empty()) return;

  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  auto axis = [](Vec2 v, int i) { return i == 0 ? v.x : v.y; };
  Rect r = self->rect();
  Vec2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  std::vector<Vec2> sizes;
  float total = 0;
  for (RectTransform* c : items) {
    Vec2 s = c->size();
    if (auto* le = c->gameObject()->GetComponent<LayoutElement>(); le && le->enabled()) {
      if (le->preferredWidth >= 0 && childControlWidth) s.x = le->preferredWidth;
      if (le->preferredHeight >= 0 && childControlHeight) s.y = le->preferredHeight;
    }
    sizes.push_back(s);
    total += axis(s, main);
  }
  float n = static_cast<float>(items.size());
  float used = total + spacing * (n - 1);
  // Held at zero when the children need more than the inner size: they keep their sizes and run
  // past the end instead of shrinking.
  float spare = std::max(0.0f, axis(inner, main) - used);
  // At most one of the two shares is non-zero. With 300 inside, three children of 80 and no
  // spacing, 60 is spare and each gets 20: as size when controlled (100 wide), otherwise as room
  // in its slot.
  float extraSize = expandMain && controlMain ? spare / n : 0;
  float extraRoom = expandMain && !controlMain ? spare / n : 0;
  Vec2 align = AlignmentFactors(childAlignment);
  // Where the row starts along the main axis when it does not fill the room.
  float leftover = expandMain ? 0 : spare;
  // With force-expand the spare room has already been shared out, so leftover is 0 and the row
  // starts at the padding. Otherwise 60 spare, centred, starts it 30 further in.
  float cursor = (main == 0 ? padding.left : padding.top) + leftover * axis(align, main);

  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* c = items[i];
    Vec2 s = sizes[i];
    float mainSize = axis(s, main) + extraSize;
    float crossSize = controlCross && expandCross ? axis(inner, cross) : axis(s, cross);
    float mainPos = cursor + extraRoom * axis(align, main);
    float crossRoom = axis(inner, cross) - crossSize;
    float crossPos = (cross == 0 ? padding.left : padding.top) + crossRoom * axis(align, cross);
    cursor += mainSize + extraRoom + spacing;

    // Position measured from the group's top-left, y downwards.
    float x = main == 0 ? mainPos : crossPos;
    float y = main == 0 ? crossPos : mainPos;
    float w = main == 0 ? mainSize : crossSize;
    float h = main == 0 ? crossSize : mainSize;
    // SetAnchors updates the whole rect sub-tree even for equal values, so it is skipped when
    // nothing changes. With both anchors on one point, sizeDelta below is the full size.
    if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1}) c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeDelta({w, h});
    Vec2 pv = c->pivot();
    // Turns the top-left corner, y down, into the pivot's offset, y up: x 10, y 20, size 100 x 40
    // and a centre pivot give (60, -40).
    c->SetAnchoredPosition({x + pv.x * w, -(y + (1 - pv.y) * h)});
  }
}

}  // namespace mg
