#pragma once
// Outlines for the painter's polygon calls, in pixels (y down).
#include <vector>

#include "runtime/math.h"

namespace mg {

// A star with `points` tips, the first tip straight up.
std::vector<Vec2> StarPoints(Vec2 centre, float outerRadius, float innerRadius, int points = 5);
// A regular polygon, the first corner at `startDeg` (0 right, 90 up).
std::vector<Vec2> RegularPolygonPoints(Vec2 centre, float radius, int sides, float startDeg = 90);
// A heart filling a width x height box whose top-left corner is `topLeft`.
std::vector<Vec2> HeartPoints(Vec2 topLeft, float width, float height, int samples = 48);
// A toothed wheel: `teeth` flat-topped teeth between the two radii.
std::vector<Vec2> GearPoints(Vec2 centre, float outerRadius, float innerRadius, int teeth);
// The points turned by `degrees` counter-clockwise on screen about `pivot`.
std::vector<Vec2> RotatedPoints(std::vector<Vec2> points, Vec2 pivot, float degrees);

}  // namespace mg
