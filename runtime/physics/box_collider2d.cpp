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
  Vec2 corners[4] = {Map(map, {o.x - hx, o.y - hy}), Map(map, {o.x + hx, o.y - hy}), Map(map, {o.x + hx, o.y + hy}),
                     Map(map, {o.x - hx, o.y + hy})};
  AppendPolygon(out, corners, gameObject()->name);
}

}  // namespace mg
