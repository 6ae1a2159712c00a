/*
 * Turns a box's size and offset into one piece: a box where the map keeps its sides perpendicular,
 * otherwise a four-cornered polygon.
 */
#include "runtime/physics/box_collider2d.h"

#include <cmath>

#include "runtime/game_object.h"

namespace mg {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2D& map, float, std::vector<ColliderShape>& out) const {
  float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
  Vec2 o = offset();
  // Scaled and turned (not sheared), the box stays a rectangle.
  float colX = std::sqrt(map.a * map.a + map.b * map.b), colY = std::sqrt(map.c * map.c + map.d * map.d);
  // The dot product of the mapped axes is zero when they are perpendicular. Scaling the tolerance
  // by their lengths makes the test independent of size, and <= also sends a zero scale to
  // AppendBox, which rejects it by name.
  if (std::fabs(map.a * map.c + map.b * map.d) <= 1e-6f * colX * colY) {
    AppendBox(out, Map(map, o), {hx * colX, hy * colY}, std::atan2(map.b, map.a), gameObject()->name);
    return;
  }
  Vec2 corners[4] = {Map(map, {o.x - hx, o.y - hy}), Map(map, {o.x + hx, o.y - hy}), Map(map, {o.x + hx, o.y + hy}),
                     Map(map, {o.x - hx, o.y + hy})};
  AppendPolygon(out, corners, gameObject()->name);
}

}  // namespace mg
