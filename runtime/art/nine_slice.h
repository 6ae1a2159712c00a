#pragma once
// How a stretchable panel or button image is cut: the four border widths in source pixels stay
// unscaled (corners) or stretch along one axis (edges) while the centre fills the rest. Images
// from the UI kit carry their borders so the UI can draw them at any size.
#include <array>

#include "runtime/math.h"

namespace mg {

struct NineSlice {
  int left = 0, top = 0, right = 0, bottom = 0;

  constexpr bool IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  static constexpr NineSlice Uniform(int border) { return {border, border, border, border}; }
  constexpr bool operator==(const NineSlice&) const = default;

  // One piece: where to read it in the source image and where to draw it, both in pixels with
  // the origin top-left. Pieces of zero size are still listed (with zero width or height).
  struct Quad {
    Rect source;
    Rect dest;
  };
  // The nine pieces in reading order (top-left first). `borderScale` scales the borders on
  // screen (a UI drawn at half the reference resolution passes 0.5). When dest is smaller than
  // the two borders together, the borders shrink in proportion so nothing overlaps.
  std::array<Quad, 9> Quads(int sourceWidth, int sourceHeight, Rect dest, float borderScale = 1) const;
};

}  // namespace mg
