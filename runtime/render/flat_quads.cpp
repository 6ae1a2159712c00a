/*
 * Finds stretches of quads in a batch that can be drawn without their texture. FindFlatRuns walks
 * the indices, has AsFlatQuad recolour each quad's corners, and gathers neighbours into a run
 * until something else interrupts it. Runs covering too little area are dropped along with their
 * vertices.
 */
#include "runtime/render/flat_quads.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/sprite_library.h"

namespace mg {

namespace {

float Area(const DrawVertex* q) {
  // Half the summed cross products of the triangles (0, 1, 2) and (2, 3, 0).
  auto cross = [&](int a, int b, int c) {
    // Twice the signed area of a triangle; the caller takes absolute values so that either winding
    // counts.
    return (q[b].x - q[a].x) * (q[c].y - q[a].y) - (q[c].x - q[a].x) * (q[b].y - q[a].y);
  };
  return (std::abs(cross(0, 1, 2)) + std::abs(cross(2, 3, 0))) * 0.5f;
}

// Matches the index pattern AddQuad writes, such as 4, 5, 6, 6, 7, 4. It reads six indices, so the
// caller must check that they exist.
bool IsQuadAt(const int* q) {
  return q[1] == q[0] + 1 && q[2] == q[0] + 2 && q[3] == q[0] + 2 && q[4] == q[0] + 3 && q[5] == q[0];
}

}  // namespace

bool AsFlatQuad(const DrawVertex* q, TexturePage page, const SpriteLibrary& sprites, DrawVertex out[4]) {
  if (page.kind != TexturePage::Sprites || page.index >= sprites.pages().count()) return false;
  for (int k = 1; k < 4; ++k)
    if (q[k].r != q[0].r || q[k].g != q[0].g || q[k].b != q[0].b || q[k].a != q[0].a) return false;
  const float w = static_cast<float>(sprites.pages().width(page.index));
  const float h = static_cast<float>(sprites.pages().height(page.index));
  float u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
  for (int k = 1; k < 4; ++k) {
    u0 = std::min(u0, q[k].u), u1 = std::max(u1, q[k].u), v0 = std::min(v0, q[k].v), v1 = std::max(v1, q[k].v);
  }
  // The uv bounds are scaled to page pixels, the unit in which the ramp is looked up.
  const ColorRamp* ramp = sprites.RampAt(page.index, u0 * w, v0 * h, u1 * w, v1 * h);
  if (!ramp) return false;
  // The texture's colour modulates the corner's: the product is what the pixel would have shown.
  auto scaled = [](uint8_t channel, float by) { return static_cast<uint8_t>(std::lround(channel * by)); };
  for (int k = 0; k < 4; ++k) {
    const Color c = ramp->At(q[k].v * h);
    out[k] = q[k];
    out[k].r = scaled(q[k].r, c.r), out[k].g = scaled(q[k].g, c.g), out[k].b = scaled(q[k].b, c.b);
    out[k].a = scaled(q[k].a, c.a);
  }
  return true;
}

std::vector<FlatRun> FindFlatRuns(const DrawList& list, const DrawList::Batch& b, int from, const SpriteLibrary& sprites,
                                  std::vector<DrawVertex>& vertices) {
  std::vector<FlatRun> runs;
  vertices.clear();
  const DrawVertex* raw = list.vertices().data();
  const int* indices = list.indices().data();
  const int end = b.firstIndex + b.indexCount;
  FlatRun run;
  float area = 0;
  auto close = [&](int at) {
    if (run.indexCount > 0 && area >= kFlatRunMinArea) {
      runs.push_back(run);
    } else {
      // Cutting back to the run's first vertex keeps the kept runs' corners contiguous. One 100 x
      // 100 quad (10000) falls short of the 16384 minimum; two in a row (20000) reach it.
      vertices.resize(static_cast<size_t>(run.firstVertex));  // too small to pay: stays textured
    }
    run = {at, 0, static_cast<int>(vertices.size()), true};
    area = 0;
  };
  int i = std::max(from, b.firstIndex);
  run = {i, 0, 0, true};
  while (i < end) {
    const int* q = indices + i;
    DrawVertex flat[4];
    if (i + 6 <= end && IsQuadAt(q) && AsFlatQuad(raw + q[0], b.page, sprites, flat)) {
      vertices.insert(vertices.end(), flat, flat + 4);
      run.indexCount += 6;
      run.opaque = run.opaque && std::all_of(flat, flat + 4, [](const DrawVertex& v) { return v.a == 255; });
      area += Area(flat);
      i += 6;
      continue;
    }
    // Steps over a whole textured quad, or over one triangle when the indices form no quad. The
    // next run starts after it.
    i += i + 6 <= end && IsQuadAt(q) ? 6 : 3;
    close(i);
  }
  // Closes the run still open when the indices end.
  close(end);
  return runs;
}

}  // namespace mg
