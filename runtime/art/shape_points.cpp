#include "runtime/art/shape_points.h"

namespace mg {

namespace {

Vec2 Polar(Vec2 centre, float radius, float degrees) {
  float r = degrees * kDeg2Rad;
  return {centre.x + std::cos(r) * radius, centre.y - std::sin(r) * radius};
}

}  // namespace

std::vector<Vec2> StarPoints(Vec2 centre, float outerRadius, float innerRadius, int points) {
  std::vector<Vec2> out;
  if (points < 2) return out;
  float step = 180.0f / static_cast<float>(points);
  for (int i = 0; i < points * 2; ++i) {
    out.push_back(Polar(centre, i % 2 == 0 ? outerRadius : innerRadius, 90.0f + step * static_cast<float>(i)));
  }
  return out;
}

std::vector<Vec2> RegularPolygonPoints(Vec2 centre, float radius, int sides, float startDeg) {
  std::vector<Vec2> out;
  if (sides < 3) return out;
  for (int i = 0; i < sides; ++i) out.push_back(Polar(centre, radius, startDeg + 360.0f * i / static_cast<float>(sides)));
  return out;
}

std::vector<Vec2> HeartPoints(Vec2 topLeft, float width, float height, int samples) {
  // The classic parametric heart spans x in [-16, 16] and y in [-17, 12] (y up).
  std::vector<Vec2> out;
  samples = std::max(samples, 8);
  for (int i = 0; i < samples; ++i) {
    float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(samples);
    float s = std::sin(t);
    float x = 16.0f * s * s * s;
    float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    out.push_back({topLeft.x + (x + 16.0f) / 32.0f * width, topLeft.y + (12.0f - y) / 29.0f * height});
  }
  return out;
}

std::vector<Vec2> GearPoints(Vec2 centre, float outerRadius, float innerRadius, int teeth) {
  std::vector<Vec2> out;
  if (teeth < 3) return out;
  float pitch = 360.0f / static_cast<float>(teeth);
  // A tooth is narrower at its tip than at its root, which reads as a gear at small sizes.
  float rootHalf = pitch * 0.28f, tipHalf = pitch * 0.18f;
  for (int i = 0; i < teeth; ++i) {
    float a = 90.0f + pitch * static_cast<float>(i);
    out.push_back(Polar(centre, innerRadius, a - rootHalf));
    out.push_back(Polar(centre, outerRadius, a - tipHalf));
    out.push_back(Polar(centre, outerRadius, a + tipHalf));
    out.push_back(Polar(centre, innerRadius, a + rootHalf));
  }
  return out;
}

std::vector<Vec2> RotatedPoints(std::vector<Vec2> points, Vec2 pivot, float degrees) {
  for (Vec2& p : points) {
    // Screen y points down, so turning counter-clockwise on screen is clockwise in these axes.
    Vec2 d = Rotate({p.x - pivot.x, pivot.y - p.y}, degrees);
    p = {pivot.x + d.x, pivot.y - d.y};
  }
  return points;
}

}  // namespace mg
