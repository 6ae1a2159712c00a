/*
 * Cuts a picture into nine pieces for stretching. Quads splits each axis on its own with
 * SplitAxis, then pairs every row span with every column span.
 */
#include "runtime/art/nine_slice.h"

namespace mg {

namespace {

// Splits one axis into three spans: [0] the near border, [1] the stretched middle, [2] the far
// border; both for the source and for the destination.
struct Spans {
  // Four cut positions bound the three spans, so span i runs from [i] to [i + 1].
  float src[4];
  float dst[4];
};

Spans SplitAxis(int sourceSize, int nearBorder, int farBorder, float destStart, float destSize, float scale) {
  float sNear = std::clamp(static_cast<float>(nearBorder), 0.0f, static_cast<float>(sourceSize));
  // The far border gets only what the near one leaves, so source spans never overlap.
  float sFar = std::clamp(static_cast<float>(farBorder), 0.0f, static_cast<float>(sourceSize) - sNear);
  float dNear = sNear * scale, dFar = sFar * scale;
  float total = dNear + dFar;
  // Two borders of 20 in a destination of 30 give k = 0.75: each shrinks to 15 and the middle gets
  // zero width.
  if (total > destSize && total > 0) {
    float k = destSize / total;
    dNear *= k;
    dFar *= k;
  }
  Spans s{};
  s.src[0] = 0;
  s.src[1] = sNear;
  s.src[2] = static_cast<float>(sourceSize) - sFar;
  s.src[3] = static_cast<float>(sourceSize);
  s.dst[0] = destStart;
  s.dst[1] = destStart + dNear;
  s.dst[2] = destStart + std::max(destSize - dFar, dNear);
  s.dst[3] = destStart + std::max(destSize, 0.0f);
  return s;
}

}  // namespace

std::array<NineSlice::Quad, 9> NineSlice::Quads(int sourceWidth, int sourceHeight, Rect dest, float borderScale) const {
  Spans h = SplitAxis(sourceWidth, left, right, dest.x, dest.width, borderScale);
  Spans v = SplitAxis(sourceHeight, top, bottom, dest.y, dest.height, borderScale);
  std::array<Quad, 9> quads{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Quad& q = quads[row * 3 + col];
      q.source = {h.src[col], v.src[row], h.src[col + 1] - h.src[col], v.src[row + 1] - v.src[row]};
      q.dest = {h.dst[col], v.dst[row], h.dst[col + 1] - h.dst[col], v.dst[row + 1] - v.dst[row]};
    }
  }
  return quads;
}

}  // namespace mg
