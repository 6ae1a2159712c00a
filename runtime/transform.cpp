/*
 * Keeps a tree of 2D poses in which setters store local values and mark the subtree stale, and
 * readers rebuild the world matrix on demand from the parent's. World setters convert their
 * argument into the parent's space and then go through the local setters, so MarkDirty sees those
 * changes too. A transform sits either in its parent's child list or, as a root, in its scene's
 * root list, and SetParent moves it between the two. Rotation and lossy scale are combined along
 * the parent chain without using the cached matrix.
 */
#include "runtime/transform.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"

namespace mg {

// The right-hand map is applied first, so parent * local takes a local point to the world. The
// columns (a, b) and (c, d) are the images of the x and y axes.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A map flattened by a zero scale has no inverse, so just the translation is undone, which
  // avoids a division by zero.
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty, -tz};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

const Affine2D& Transform::localToWorld() const {
  if (!dirty_) return world_;
  float r = localRotation_ * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine2D local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
                 localPosition_.x,   localPosition_.y,   localPosition_.z};
  // The recursion cleans the ancestors before this transform, so a clean transform never sits
  // below a dirty one. MarkDirty's early return depends on that.
  world_ = parent_ ? parent_->localToWorld() * local : local;
  dirty_ = false;
  return world_;
}

Vec3 Transform::position() const {
  const Affine2D& m = localToWorld();
  return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 p) {
  // The point is converted with the parent's matrix, not this transform's own, because a local
  // position is expressed in the parent's space.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Angles are summed and not wrapped: a parent at 300 and a local 90 give 390.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate when a rotated child
// sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::right() const {
  float r = rotation() * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
  float r = rotation() * kDeg2Rad;
  return {-std::sin(r), std::cos(r)};
}

uint32_t Transform::poseVersion() const {
  // Stamps come from one rising counter, so the newest stamp on the chain changes whenever
  // this transform or any ancestor moved or was re-parented.
  uint32_t v = 0;
  for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->poseVersion_);
  return v;
}

void Transform::MarkDirty() {
  static uint32_t stamps = 1;
  // The stamp and the hook come before the early return, so a repeated move of an already dirty
  // transform still gets a new version. Children skipped by that return need no stamp, since
  // poseVersion also looks at their ancestors.
  poseVersion_ = ++stamps;
  OnPoseChanged();
  // A dirty transform always has dirty children, so a second move before anyone reads the
  // pose can stop here.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkDirty();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Leaves the transform in no list at all; SetParent must then add it to a new parent or to the
// scene's roots.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
  } else if (Scene* s = gameObject()->scene()) {
    s->RemoveRoot(gameObject());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so this also refuses parenting to itself. A cycle would
  // make the upward loops run forever.
  if (newParent && newParent->IsChildOf(this)) {
    LogError("transform: cannot parent \"" + gameObject()->name + "\" under its own descendant");
    return;
  }
  // The world pose has to be read while the old parent is still attached.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();

  DetachFromParent();
  GameObject* self = gameObject();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
    if (newParent->gameObject()->scene() != self->scene()) self->MoveToScene(newParent->gameObject()->scene());
  } else if (Scene* s = self->scene()) {
    s->AddRoot(self);
  }

  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // Under a parent scale of about zero the world scale can't be reproduced, so it is stored
    // undivided. Normally a world scale of 2 under a parent scale of 4 becomes 0.5.
    auto div = [](float v, float by) { return std::fabs(by) > 1e-12f ? v / by : v; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    dirty_ = false;  // force MarkDirty to reach the children
    MarkDirty();
    SetRotation(worldRot);
    SetPosition(worldPos);
  } else {
    dirty_ = false;
    MarkDirty();
  }
  self->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
  if (list) return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
  if (Scene* s = gameObject()->scene()) {
    auto& roots = s->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamping after the removal makes the index a place in the final order: in a list of four,
    // index 3 or more means last.
    int i = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, item);
  };
  if (parent_) {
    move(parent_->children_, this);
  } else if (Scene* s = gameObject()->scene()) {
    move(s->roots_, gameObject());
  }
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b", while "" and "/" find nothing.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) {
        // The first child with a matching name wins and the search doesn't backtrack: with two
        // children named "a", "a/b" fails if just the second has a "b".
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

}  // namespace mg
