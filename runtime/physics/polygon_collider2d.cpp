/*
 * Shifts the outline by the collider's offset, maps it through the given transform and passes the
 * resulting ring to AppendPolygon with the object's name.
 */
#include "runtime/physics/polygon_collider2d.h"

#include "runtime/game_object.h"

namespace mg {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2D& map, float, std::vector<ColliderShape>& out) const {
  std::vector<Vec2> ring;
  ring.reserve(points_.size());
  for (Vec2 p : points_) ring.push_back(Map(map, p + offset()));
  AppendPolygon(out, ring, gameObject()->name);
}

}  // namespace mg
