/*
 * Collects quads and triangles into one vertex list and one index list, split into batches by
 * texture page. Adding geometry first opens or continues a batch, then maps the points through the
 * current view, so the stored positions are target pixels and a later change of view leaves them
 * alone. Clipping and v scaling then edit the stored vertices in place and never change the
 * indices or batches.
 */
#include "runtime/render/draw_list.h"

#include <algorithm>

namespace mg {

namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives
// 255.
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

// Must run before the caller appends, since a new batch records the present ends of both lists as
// its start.
void DrawList::BeginBatch(TexturePage page) {
  if (!batches_.empty() && batches_.back().page == page) return;
  batches_.push_back({page, static_cast<int>(indices_.size()), 0, vertices_.size()});
}

void DrawList::AddQuad(TexturePage page, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  if (color.a <= 0) return;
  BeginBatch(page);
  // Indices count from the start of the whole list, not of the batch: with 8 vertices present the
  // quad becomes 8, 9, 10, 10, 11, 8.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(MakeVertex(view_.Apply(corners[i]), uvs[i], color));
  // Two triangles sharing the diagonal 0-2; the software renderer turns such pairs back into
  // rectangle copies when they are axis-aligned.
  const int quad[6] = {0, 1, 2, 2, 3, 0};
  for (int i : quad) indices_.push_back(base + i);
  batches_.back().indexCount += 6;
}

// The given indices must lie in 0..count-1; they are shifted by base without a check.
void DrawList::AddTriangles(TexturePage page, const Vec2* points, const Vec2* uvs, const Color* colors, int count,
                            const int* indices, int indexCount) {
  if (count <= 0 || indexCount <= 0) return;
  BeginBatch(page);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back(MakeVertex(view_.Apply(points[i]), uvs[i], colors[i]));
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  batches_.back().indexCount += indexCount;
}

void DrawList::ClipQuadsSince(size_t firstVertex, size_t firstIndex, const Rect& clip) {
  // The view may flip y, so the mapped corners are sorted again into left/right and top/bottom.
  Vec2 c0 = view_.Apply({clip.x, clip.y});
  Vec2 c1 = view_.Apply({clip.x + clip.width, clip.y + clip.height});
  float left = std::min(c0.x, c1.x), right = std::max(c0.x, c1.x);
  float top = std::min(c0.y, c1.y), bottom = std::max(c0.y, c1.y);
  for (size_t i = firstIndex; i + 6 <= indices_.size(); i += 6) {
    const int b = indices_[i];
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    // Six indices count as a quad only in AddQuad's exact pattern, with all four corners inside
    // the list and none before firstVertex.
    bool isQuad = b >= 0 && static_cast<size_t>(b) >= firstVertex && static_cast<size_t>(b) + 4 <= vertices_.size();
    for (int k = 0; k < 6 && isQuad; ++k) isQuad = indices_[i + k] == b + quad[k];
    if (!isQuad) continue;
    DrawVertex* v = &vertices_[static_cast<size_t>(b)];
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int k = 1; k < 4; ++k) {
      x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
      y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
    }
    float w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) continue;
    if (x0 >= left && x1 <= right && y0 >= top && y1 <= bottom) continue;
    // Corners at (x0, y0), (x1, y0) and (x0, y1) give the uv of any point of the rectangle;
    // a rotated quad has no such corners and is left alone.
    const DrawVertex *a = nullptr, *bx = nullptr, *by = nullptr;
    // Exact comparison works here because x0..y1 were copied from these same corners.
    for (int k = 0; k < 4; ++k) {
      if (v[k].x == x0 && v[k].y == y0) a = &v[k];
      if (v[k].x == x1 && v[k].y == y0) bx = &v[k];
      if (v[k].x == x0 && v[k].y == y1) by = &v[k];
    }
    if (!a || !bx || !by) continue;
    // Taken as copies before the loop below, which overwrites the vertices that a, bx and by point
    // to. For x from 0 to 100 and u from 0.2 to 0.4, a left edge at 25 gives tx = 0.25 and u =
    // 0.25.
    float u0 = a->u, v0 = a->v, dux = bx->u - a->u, dvx = bx->v - a->v, duy = by->u - a->u, dvy = by->v - a->v;
    // A quad wholly outside collapses onto (x0, y0), so its indices stay in place and the batches'
    // ranges remain right.
    bool outside = x1 <= left || x0 >= right || y1 <= top || y0 >= bottom;
    for (int k = 0; k < 4; ++k) {
      float x = outside ? x0 : std::clamp(v[k].x, left, right);
      float y = outside ? y0 : std::clamp(v[k].y, top, bottom);
      float tx = (x - x0) / w, ty = (y - y0) / h;
      v[k].x = x;
      v[k].y = y;
      v[k].u = u0 + dux * tx + duy * ty;
      v[k].v = v0 + dvx * tx + dvy * ty;
    }
  }
}

// Brings v from fractions of a page's uvHeight to fractions of its present height: with 1024 and
// 256 the factor is 4, and v 0.1 becomes 0.4. The vertices are changed in place, so a second call
// scales them again.
void DrawList::ScaleV(const std::function<float(TexturePage)>& factor) {
  for (size_t i = 0; i < batches_.size(); ++i) {
    const float f = factor(batches_[i].page);
    if (f == 1.0f) continue;
    const size_t end = i + 1 < batches_.size() ? batches_[i + 1].firstVertex : vertices_.size();
    for (size_t k = batches_[i].firstVertex; k < end; ++k) vertices_[k].v *= f;
  }
}

}  // namespace mg
