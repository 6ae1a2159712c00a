#pragma once
// One convex piece of a collider in the space of the body that carries it, and the checks
// that keep degenerate pieces (which Box2D asserts on) out of the world.
#include <span>
#include <string_view>
#include <vector>

#include "runtime/math.h"

namespace mg {

struct ColliderShape {
  static constexpr int kMaxVertices = 8;  // Box2D's polygon limit
  enum class Kind : unsigned char { Circle, Box, Polygon, Edge };
  Kind kind = Kind::Circle;
  int count = 0;  // vertices of a polygon; 2 for an edge; 1 (the centre) for a circle or box
  Vec2 points[kMaxVertices]{};
  float radius = 0;  // circle
  Vec2 halfSize;     // box, turned by angle (radians) about points[0]
  float angle = 0;
};

// Each appends valid pieces and logs (with `owner`, the object's name) what it had to drop.
void AppendCircle(std::vector<ColliderShape>& out, Vec2 center, float radius, std::string_view owner);
// A rectangle: exact corners and normals, unlike a general polygon of four points.
void AppendBox(std::vector<ColliderShape>& out, Vec2 center, Vec2 halfSize, float angle, std::string_view owner);
void AppendEdge(std::vector<ColliderShape>& out, Vec2 a, Vec2 b);
// Any simple polygon in either winding; concave or many-cornered ones are cut into pieces.
void AppendPolygon(std::vector<ColliderShape>& out, std::span<const Vec2> ring, std::string_view owner);

}  // namespace mg
