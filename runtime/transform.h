#pragma once
// Position, rotation about the view axis (degrees, counter-clockwise) and scale, in a
// parent/child hierarchy. World values are cached and recomputed only when a local value
// somewhere up the chain changed.
#include <limits>
#include <string_view>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {

// 2D affine map with z carried through additively.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
};

class Transform : public Component {
 public:
  bool IsTransform() const override { return true; }
  virtual bool IsRectTransform() const { return false; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Unit vectors of the local axes in world space.
  Vec2 right() const;
  Vec2 up() const;

  const Affine2D& localToWorld() const;
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return localToWorld().Inverse().Apply(world); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Any index past the end puts it last among its siblings.
  void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
  // A direct child by name, or a '/'-separated path of names below this transform.
  Transform* Find(std::string_view path) const;

  // Bumped whenever this transform's world pose may have changed; lets renderers and the
  // physics layer notice moves made by code or tweens.
  uint32_t poseVersion() const;

 protected:
  virtual void OnPoseChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();

  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Affine2D world_{};
  mutable bool dirty_ = true;
  uint32_t poseVersion_ = 1;
};

}  // namespace mg
