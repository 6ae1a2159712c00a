/*
 * Builds one circle, mapping its centre fully but scaling its radius by a single factor, so uneven
 * scale leaves it round.
 */
#include "runtime/physics/circle_collider2d.h"

#include "runtime/game_object.h"

namespace mg {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2D& map, float radiusScale, std::vector<ColliderShape>& out) const {
  AppendCircle(out, Map(map, offset()), radius_ * radiusScale, gameObject()->name);
}

}  // namespace mg
