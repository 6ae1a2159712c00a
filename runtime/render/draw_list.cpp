/*
 * Turns quads and triangles into one shared vertex and index list, split into batches by texture
 * page. Points pass through the current view as they are added, so a later SetView leaves earlier
 * geometry alone.
 */
#include "runtime/render/draw_list.h"

namespace mg {

namespace {
// Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

DrawVertex MakeVertex(Vec2 target, Vec2 uv, Color c) {
  return {target.x, target.y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a), uv.x, uv.y};
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void DrawList::BeginBatch(TexturePage page) {
  // Only the last batch is compared, which preserves draw order: pages A, B, A give three batches.
  if (!batches_.empty() && batches_.back().page == page) return;
  batches_.push_back({page, static_cast<int>(indices_.size()), 0});
}

void DrawList::AddQuad(TexturePage page, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  if (color.a <= 0) return;
  BeginBatch(page);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(MakeVertex(view_.Apply(corners[i]), uvs[i], color));
  // Two triangles sharing the diagonal 0-2; the software renderer turns such pairs back into
  // rectangle copies when they are axis-aligned.
  const int quad[6] = {0, 1, 2, 2, 3, 0};
  for (int i : quad) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

void DrawList::AddTriangles(TexturePage page, const Vec2* points, const Vec2* uvs, const Color* colors, int count,
                            const int* indices, int indexCount) {
  if (count <= 0 || indexCount <= 0) return;
  BeginBatch(page);
  // Callers' indices start at 0, so they are shifted past the vertices already stored.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back(MakeVertex(view_.Apply(points[i]), uvs[i], colors[i]));
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batches_.back().indexCount += indexCount;
}

}  // namespace mg
