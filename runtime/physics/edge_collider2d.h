#pragma once
// A polyline of two-sided segments (walls, floors). It has no area, so it never adds mass.
#include <vector>

#include "runtime/physics/collider2d.h"

namespace mg {

class EdgeCollider2D : public Collider2D {
 public:
  struct Def {
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    Vec2 offset{};
    bool isTrigger = false;
    PhysicsMaterial2D material{};
    float density = 1;
  };
  EdgeCollider2D() : EdgeCollider2D(Def{}) {}
  explicit EdgeCollider2D(const Def& def)
      : Collider2D(def.offset, def.isTrigger, def.material, def.density), points_(def.points) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace mg
