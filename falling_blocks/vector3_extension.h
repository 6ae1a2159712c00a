#pragma once
// Board cells from world positions: one cell is one world unit, cell (0, 0) centred on the
// origin. Rounding is to the nearest whole number with ties to the even one, so a block that
// straddles a half unit always lands in the same cell whatever the rounding mode of the FPU.
#include "runtime/math.h"

namespace mg {

// A whole number nearest to v; 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
float RoundHalfToEven(float v);

namespace Vector3Extension {
// x and y each rounded half to even; z is dropped.
Vec2 Round(Vec3 v);
}  // namespace Vector3Extension

// The board cell (column, row) of a world position.
Vec2i CellOf(Vec3 world);

}  // namespace mg
