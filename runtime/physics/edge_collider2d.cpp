/*
 * Turns a list of points into edge pieces, one per neighbouring pair, after adding the offset and
 * applying the map.
 */
#include "runtime/physics/edge_collider2d.h"

#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine2D& map, float, std::vector<ColliderShape>& out) const {
  if (points_.size() < 2) {
    LogError("physics: the edge collider on \"" + gameObject()->name + "\" needs at least two points");
    return;
  }
  // The list may already hold other pieces, so only growth shows that some segment was kept.
  size_t before = out.size();
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    AppendEdge(out, Map(map, points_[i] + offset()), Map(map, points_[i + 1] + offset()));
  if (out.size() == before)
    LogError("physics: the edge collider on \"" + gameObject()->name + "\" has no length; it is left out");
}

}  // namespace mg
