/*
 * Checks collider outlines and turns them into pieces Box2D can accept. Circles, boxes and edges
 * become one piece each or are dropped when degenerate. Polygons are first cleaned of
 * near-duplicate points and wound counter-clockwise, then kept whole if small and convex or cut
 * into triangles otherwise. Each function only appends to the caller's list, so a rejected shape
 * leaves earlier pieces untouched.
 */
#include "runtime/physics/collider_shape.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/log.h"

namespace mg {
namespace {

// Box2D welds polygon corners closer than half a slop and asserts on a hull it cannot make;
// these keep every piece we hand it comfortably above those limits.
constexpr float kWeld = 0.5f * b2_linearSlop;
// The least area a polygon or triangle must enclose to be kept.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;
constexpr float kMinRadius = 1e-4f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Positive when b lies counter-clockwise of a; the winding, convexity and inside tests below all
// rest on this sign.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vec2>& ring) {
  float twice = 0;
  // Sums twice the triangle areas seen from the origin. The square (0,0), (1,0), (1,1), (0,1) adds
  // 0 + 1 + 1 + 0 and returns 1; reversed, it returns -1.
  for (size_t i = 0; i < ring.size(); ++i) twice += Cross(ring[i], ring[(i + 1) % ring.size()]);
  return twice * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& ring) {
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
    // Expects a counter-clockwise ring, where a right turn is a dent. The small margin lets
    // straight corners pass despite rounding.
    if (Cross(b - a, c - b) < -1e-7f) return false;
  }
  return true;
}

void PushConvex(std::vector<ColliderShape>& out, const Vec2* pts, int count) {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.count = count;
  // points has room for kMaxVertices entries, so the caller has to check count first.
  for (int i = 0; i < count; ++i) s.points[i] = pts[i];
  out.push_back(s);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The border counts as inside, so a corner touching a candidate ear blocks it. The triangle must
  // be counter-clockwise.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple ring; slivers are dropped.
bool Triangulate(std::vector<Vec2> ring, std::vector<ColliderShape>& out) {
  // Each pass cuts one corner off, so n points give at most n - 2 triangles: an L-shaped outline
  // of 6 corners gives up to 4.
  while (ring.size() > 3) {
    const size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        // The ear's own three corners lie on its border and would always block it.
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        if (InTriangle(ring[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      if (Cross(b - a, c - a) * 0.5f >= kMinArea) {
        Vec2 tri[3] = {a, b, c};
        PushConvex(out, tri, 3);
      }
      // The corner is removed even when its triangle was too thin to keep, otherwise the loop
      // could not advance.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // Triangles pushed before this point stay in out, so the outline still collides in part.
    if (!clipped) return false;  // self-intersecting outline
  }
  if (SignedArea(ring) >= kMinArea) PushConvex(out, ring.data(), 3);
  return true;
}

}  // namespace

void AppendCircle(std::vector<ColliderShape>& out, Vec2 center, float radius, std::string_view owner) {
  // The radius is not made positive here, so a negative one is rejected along with zero and NaN.
  if (!Finite(center) || !std::isfinite(radius) || radius < kMinRadius) {
    LogError("physics: the circle collider on \"" + std::string(owner) + "\" has no size; it is left out");
    return;
  }
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.count = 1;
  s.points[0] = center;
  s.radius = radius;
  out.push_back(s);
}

void AppendBox(std::vector<ColliderShape>& out, Vec2 center, Vec2 halfSize, float angle, std::string_view owner) {
  if (!Finite(center) || !Finite(halfSize) || !std::isfinite(angle) || halfSize.x < b2_linearSlop ||
      halfSize.y < b2_linearSlop) {
    LogError("physics: the box collider on \"" + std::string(owner) + "\" has no size; it is left out");
    return;
  }
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.count = 1;
  s.points[0] = center;
  s.halfSize = halfSize;
  s.angle = angle;
  out.push_back(s);
}

void AppendEdge(std::vector<ColliderShape>& out, Vec2 a, Vec2 b) {
  // Too short an edge is skipped without a message, unlike the other shapes.
  if (!Finite(a) || !Finite(b) || (b - a).SqrLength() < b2_linearSlop * b2_linearSlop) return;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Edge;
  s.count = 2;
  s.points[0] = a;
  s.points[1] = b;
  out.push_back(s);
}

void AppendPolygon(std::vector<ColliderShape>& out, std::span<const Vec2> input, std::string_view owner) {
  std::vector<Vec2> ring;
  ring.reserve(input.size());
  for (Vec2 p : input) {
    if (!Finite(p)) {
      LogError("physics: the polygon of \"" + std::string(owner) +
               "\" has a point that is not a number; it is left out");
      return;
    }
    // Compares with the last point kept, not the last one read, so a run of tiny steps cannot
    // shrink to nothing unnoticed.
    if (!ring.empty() && (p - ring.back()).SqrLength() < kWeld * kWeld) continue;
    ring.push_back(p);
  }
  while (ring.size() > 1 && (ring.front() - ring.back()).SqrLength() < kWeld * kWeld) ring.pop_back();
  // Fewer than three remaining points count as no area and take the same error path.
  float area = ring.size() >= 3 ? SignedArea(ring) : 0;
  if (std::fabs(area) < kMinArea) {
    LogError("physics: the polygon of \"" + std::string(owner) + "\" encloses no area; it is left out");
    return;
  }
  // A mirrored transform turns the winding round; the convexity test and ear clipping both need it
  // counter-clockwise.
  if (area < 0) std::reverse(ring.begin(), ring.end());
  // The size check also protects the fixed points array that PushConvex fills; a convex outline
  // with too many corners is cut into triangles instead.
  if (ring.size() <= ColliderShape::kMaxVertices && IsConvex(ring)) {
    PushConvex(out, ring.data(), static_cast<int>(ring.size()));
    return;
  }
  if (!Triangulate(std::move(ring), out))
    LogError("physics: the polygon of \"" + std::string(owner) + "\" crosses itself; only part of it collides");
}

}  // namespace mg
