/*
 * Describes a rectangle centred on the collider's offset, configured at construction through Def
 * and resized later through SetSize, which rebuilds the pieces in the world.
 */
#pragma once
#include "runtime/physics/collider2d.h"

namespace mg {

class BoxCollider2D : public Collider2D {
 public:
  struct Def {
    Vec2 size{1, 1};
    Vec2 offset{};
    bool isTrigger = false;
    PhysicsMaterial2D material{};
    float density = 1;
  };
  BoxCollider2D() : BoxCollider2D(Def{}) {}
  explicit BoxCollider2D(const Def& def)
      : Collider2D(def.offset, def.isTrigger, def.material, def.density), size_(def.size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const override;

 private:
  // Full width and height in local units, kept as given; the sign is dropped when shapes are
  // built.
  Vec2 size_;
};

}  // namespace mg
