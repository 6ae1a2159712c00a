/*
 * Describes a circle centred on the collider's offset, configured at construction through Def;
 * later radius changes rebuild the piece in the world.
 */
#pragma once
#include "runtime/physics/collider2d.h"

namespace mg {

class CircleCollider2D : public Collider2D {
 public:
  struct Def {
    float radius = 0.5f;
    Vec2 offset{};
    bool isTrigger = false;
    PhysicsMaterial2D material{};
    float density = 1;
  };
  CircleCollider2D() : CircleCollider2D(Def{}) {}
  explicit CircleCollider2D(const Def& def)
      : Collider2D(def.offset, def.isTrigger, def.material, def.density), radius_(def.radius) {}

  // In the collider's own units; the transform's scale applies on top.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  // The map places only the centre; radiusScale is the larger of the two axis scales, so scale (2,
  // 3) turns radius 0.5 into 1.5.
  void BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const override;

 private:
  float radius_;
};

}  // namespace mg
