/*
 * Splits a range of indices into runs to be sampled nearest or linear. It walks the range quad by
 * quad, tests each quad's corners against the texture size and groups equal neighbours. A second
 * pass turns small nearest runs linear and joins what then matches.
 */
#include "runtime/render/texel_mapping.h"

#include <cmath>

namespace mg {

namespace {

// Sizes and texel coordinates come through float transforms: this far from whole they still
// sample the same texels either way.
constexpr float kSlack = 1.f / 64;

bool Whole(float v) { return std::fabs(v - std::round(v)) <= kSlack; }

// Two triangles over four consecutive vertices, for example 8, 9, 10, 10, 11, 8.
bool IsQuadAt(const int* q) {
  return q[1] == q[0] + 1 && q[2] == q[0] + 2 && q[3] == q[0] + 2 && q[4] == q[0] + 3 && q[5] == q[0];
}

// Width times height from three corners, which holds for the axis-aligned quads that
// MapsTexelsToPixels accepts.
float QuadArea(const DrawVertex* q) { return std::fabs((q[2].x - q[0].x) * (q[0].y - q[1].y)); }

}  // namespace

bool MapsTexelsToPixels(const DrawVertex* q, int textureWidth, int textureHeight) {
  // Corners bottom-left, top-left, top-right, bottom-right: edges on the axes, texels too.
  if (q[0].x != q[1].x || q[2].x != q[3].x || q[0].y != q[3].y || q[1].y != q[2].y) return false;
  if (q[0].u != q[1].u || q[2].u != q[3].u || q[0].v != q[3].v || q[1].v != q[2].v) return false;
  const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
  const float u0 = q[0].u * tw, u1 = q[2].u * tw, v0 = q[1].v * th, v1 = q[0].v * th;
  const float x0 = q[0].x, x1 = q[2].x, y0 = q[1].y, y1 = q[0].y;
  if (!Whole(u0) || !Whole(u1) || !Whole(v0) || !Whole(v1)) return false;
  return std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) <= kSlack &&
         std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) <= kSlack;
}

std::vector<SamplingRun> FindSamplingRuns(const DrawList& list, int from, int to, int textureWidth,
                                          int textureHeight) {
  const int* indices = list.indices().data();
  const DrawVertex* vertices = list.vertices().data();
  // Runs as they come, with the pixels each nearest one covers.
  struct Found {
    SamplingRun run;
    float area = 0;
  };
  std::vector<Found> found;
  int i = from;
  while (i < to) {
    const int* q = indices + i;
    // The length test comes first so that IsQuadAt does not read past the range; what is no quad
    // advances by one triangle.
    const bool quad = i + 6 <= to && IsQuadAt(q);
    const bool nearest = quad && MapsTexelsToPixels(vertices + q[0], textureWidth, textureHeight);
    const int count = quad ? 6 : 3;
    if (found.empty() || found.back().run.nearest != nearest) found.push_back({{i, 0, nearest}, 0});
    found.back().run.indexCount += count;
    if (nearest) found.back().area += QuadArea(vertices + q[0]);
    i += count;
  }
  std::vector<SamplingRun> runs;
  for (Found& f : found) {
    // Demoting before joining lets linear, small nearest, linear end as one run. A lone 100 x 100
    // quad (10000 pixels) is below the limit of 16384, while two in a row (20000) stay nearest.
    if (f.run.nearest && f.area < kNearestRunMinArea) f.run.nearest = false;
    if (!runs.empty() && runs.back().nearest == f.run.nearest)
      runs.back().indexCount += f.run.indexCount;
    else
      runs.push_back(f.run);
  }
  return runs;
}

}  // namespace mg
