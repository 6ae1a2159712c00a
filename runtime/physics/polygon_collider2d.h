/*
 * Keeps an outline in the collider's own space and supplies it to Collider2D through BuildShapes;
 * SetPoints replaces the whole outline.
 */
#pragma once
// A closed outline, convex or not; concave outlines are cut into convex pieces.
#include <vector>

#include "runtime/physics/collider2d.h"

namespace mg {

class PolygonCollider2D : public Collider2D {
 public:
  struct Def {
    // A square of side 1 centred on the offset, listed counter-clockwise.
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Vec2 offset{};
    bool isTrigger = false;
    PhysicsMaterial2D material{};
    float density = 1;
  };
  PolygonCollider2D() : PolygonCollider2D(Def{}) {}
  explicit PolygonCollider2D(const Def& def)
      : Collider2D(def.offset, def.isTrigger, def.material, def.density), points_(def.points) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  // radiusScale has no effect here, since an outline carries no radius.
  void BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace mg
