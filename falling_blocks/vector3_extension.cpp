/*
 * Rounds world coordinates to whole board cells.
 */
#include "falling_blocks/vector3_extension.h"

#include <cmath>

namespace mg {

float RoundHalfToEven(float v) {
  float down = std::floor(v);
  // Floor keeps rest within 0..1 for negatives too: -1.5 gives down -2 and rest 0.5, a tie that
  // stays at the even -2.
  float rest = v - down;
  if (rest < 0.5f) return down;
  if (rest > 0.5f) return down + 1;
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

Vec2 Vector3Extension::Round(Vec3 v) { return {RoundHalfToEven(v.x), RoundHalfToEven(v.y)}; }

Vec2i CellOf(Vec3 world) {
  Vec2 r = Vector3Extension::Round(world);
  return {static_cast<int>(r.x), static_cast<int>(r.y)};
}

}  // namespace mg
