/*
 * Computes a rectangle from its parent's and keeps it in step with the transform's localPosition
 * in both directions. Most setters change the fields and let RectChanged write the new position
 * here and in the rects below; OnPoseChanged takes moves made on the plain transform back into
 * anchoredPosition_. The shared syncedLocal_, writing_ and lastParent_ tell these cases apart.
 */
#include "runtime/ui/rect_transform.h"

#include <cmath>

#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"

namespace mg {

Rect RectTransform::ParentRect() const {
  Transform* p = parent();
  if (!p || !p->IsRectTransform()) return {};
  return static_cast<RectTransform*>(p)->rect();
}

Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  // The reference lies between the anchors at the pivot's fraction. Anchors 0.2 and 0.6 with pivot
  // 0.25 give 0.3; in a parent with x -500 and width 1000 that is -200.
  float ax = Lerp(anchorMin_.x, anchorMax_.x, pivot_.x);
  float ay = Lerp(anchorMin_.y, anchorMax_.y, pivot_.y);
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Rect RectTransform::rect() const {
  Rect pr = ParentRect();
  // Anchored span plus sizeDelta: a parent 1000 wide, anchors 0.2 and 0.6 and a delta of 50 make
  // 450.
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::anchoredPosition() const {
  EnsureSynced();
  return anchoredPosition_;
}

void RectTransform::EnsureSynced() const {
  if (parent() == lastParent_) return;
  // Only the cached localPosition changes; the rect's own values stay as they are.
  const_cast<RectTransform*>(this)->SyncLocalPosition();
}

void RectTransform::SyncLocalPosition() {
  lastParent_ = parent();
  Vec2 target = AnchorReference() + anchoredPosition_;
  syncedLocal_ = target;
  Vec3 lp = localPosition();
  if (lp.x == target.x && lp.y == target.y) return;
  // Makes OnPoseChanged return at once, so our own write is not taken for a move from outside.
  writing_ = true;
  SetLocalPosition({target.x, target.y, lp.z});
  writing_ = false;
}

void RectTransform::RectChanged() {
  SyncLocalPosition();
  // Child rects are measured from this one, so they follow. A child with a plain transform ends
  // the walk: rects under it get no size from here.
  for (Transform* child : children())
    if (child->IsRectTransform()) static_cast<RectTransform*>(child)->RectChanged();
}

void RectTransform::OnPoseChanged() {
  if (writing_) return;
  // Under a new parent the anchored position is kept and localPosition is worked out again, not
  // the other way round.
  if (parent() != lastParent_) {
    SyncLocalPosition();
    return;
  }
  Vec2 lp = localPosition().xy();
  // The position is the one last synced, so there is no move to take over.
  if (lp == syncedLocal_) return;
  // Moved through the plain transform (code or a tween): the anchored position follows.
  anchoredPosition_ = lp - AnchorReference();
  syncedLocal_ = lp;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  anchorMin_ = v;
  RectChanged();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  anchorMax_ = v;
  RectChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  RectChanged();
}

void RectTransform::SetPivot(Vec2 v) {
  pivot_ = v;
  RectChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  // Repeated layout passes with the same size stop here and do not walk the children.
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  RectChanged();
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Moves the minimum corner and leaves the maximum one in place. With position 10, size 100 and
  // pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives d 20, size 80 and
  // position 20, so the maximum is still 60.
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
  RectChanged();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  // The mirror case: the size grows by d and the pivot moves by its own fraction of d, which holds
  // the minimum corner still.
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
  RectChanged();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  RectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // Solves the sum in rect() for sizeDelta: 800 wide in a parent of 1000 with anchors 0 and 1
  // needs a delta of -200.
  Rect pr = ParentRect();
  Vec2 s = sizeDelta_;
  if (axis == Axis::Horizontal)
    s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(s);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  // Must come before localToWorld() is read, since syncing may still change localPosition.
  EnsureSynced();
  Rect r = rect();
  const Affine2D& m = localToWorld();
  return {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y + r.height, 0}),
          m.Apply({r.x + r.width, r.y, 0})};
}

Rect RectTransform::WorldRect() const {
  auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Takes the point into local space and tests it against the unrotated rect, so rotation and scale
// need no special handling.
bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  EnsureSynced();
  Rect r = rect();
  if (r.width <= 0 || r.height <= 0) return false;
  // A rect shrunk to nothing (a button waiting at scale 0 to pop up) covers no point; its
  // inverse would be a mere translation that finds the point inside.
  const Affine2D m = localToWorld();
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vec3 local = m.Inverse().Apply({world.x, world.y, 0});
  return r.Contains(local.xy());
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

RectTransform* GetRectTransform(const Component* c) {
  if (!c) return nullptr;
  Transform* t = c->transform();
  return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace mg
