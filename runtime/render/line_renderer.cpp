/*
 * Turns a list of points into coloured triangles. Draw takes the points to world space, measures
 * each one's distance along the line and uses that distance, as a fraction of the whole, to look
 * up width and colour. It then builds one strip with two vertices per point, or hands the same
 * points and distances to DrawTiles, which adds separate quads. The bounds come straight from the
 * stored points, because the render system culls by them before it calls Draw.
 */
#include "runtime/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/draw_list.h"
#include "runtime/render/sprite_library.h"
#include "runtime/transform.h"

namespace mg {

// A negative count empties the line. Growing appends default points and shrinking drops points
// from the end.
void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }

// An index outside the current count is ignored, so the count must be set before the points.
void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) return;
  positions_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[index];
}

// No range check here: callers keep i below positionCount().
Vec2 LineRenderer::WorldPoint(int i) const {
  Vec3 p = positions_[i];
  return useWorldSpace ? p.xy() : transform()->TransformPoint(p).xy();
}

float LineRenderer::WidthAt(float t) const {
  if (!widthCurve.keys.empty()) return widthCurve.Evaluate(t) * widthMultiplier;
  return Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
  if (!colorGradient.IsEmpty()) return colorGradient.Evaluate(t);
  return Color::Lerp(startColor, endColor, t);
}

void LineRenderer::Draw(DrawList& out, const RenderView&) {
  int n = positionCount();
  if (n < 2) return;
  std::vector<Vec2> pts;
  pts.reserve(n + 1);
  for (int i = 0; i < n; ++i) pts.push_back(WorldPoint(i));
  // The closing point is a real copy of the first, so the last segment needs no special case in
  // the loops below.
  if (loop) pts.push_back(pts.front());
  int m = static_cast<int>(pts.size());

  // Position along the line by length, so colour and width keys follow distance.
  std::vector<float> along(m, 0);
  for (int i = 1; i < m; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  // When all points coincide the length is near zero; dividing by 1 instead keeps every fraction
  // finite.
  float total = along.back() > 1e-6f ? along.back() : 1;

  // Colours and widths are interpolated between vertices, so a key between two points gets a
  // vertex of its own.
  std::vector<float> keyTimes;
  for (const auto& k : colorGradient.colorKeys) keyTimes.push_back(k.time);
  for (const auto& k : colorGradient.alphaKeys) keyTimes.push_back(k.time);
  for (const auto& k : widthCurve.keys) keyTimes.push_back(k.time);
  // The three key lists are merged, so they must be sorted together for the single forward walk
  // below.
  std::sort(keyTimes.begin(), keyTimes.end());
  if (!keyTimes.empty()) {
    std::vector<Vec2> split;
    std::vector<float> splitAlong;
    size_t k = 0;
    for (int i = 0; i < m; ++i) {
      if (i > 0) {
        float a0 = along[i - 1] / total, a1 = along[i] / total;
        // k carries on from segment to segment, as both keys and distances ascend. With points at
        // distances 0, 2 and 4, a key at 0.25 falls in the first segment (0 to 0.5), so f is 0.5
        // and the new vertex lies at distance 1.
        for (; k < keyTimes.size() && keyTimes[k] < a1; ++k) {
          // A key this close to an existing point needs no vertex of its own. The margin also
          // skips every key on a zero-length segment, where the division below would be by zero.
          if (keyTimes[k] <= a0 + 1e-4f || keyTimes[k] >= a1 - 1e-4f) continue;
          float f = (keyTimes[k] - a0) / (a1 - a0);
          split.push_back(Vec2::Lerp(pts[i - 1], pts[i], f));
          splitAlong.push_back(keyTimes[k] * total);
        }
      }
      split.push_back(pts[i]);
      splitAlong.push_back(along[i]);
    }
    pts = std::move(split);
    along = std::move(splitAlong);
    m = static_cast<int>(pts.size());
  }

  SpriteLibrary& lib = SpriteLibrary::Instance();
  const SpriteInfo* tex = lib.Drawable(texture);
  // DrawTiles uses the picture without a null check and divides by tileLength, so both are tested
  // here. A tileLength too small to use falls through to the stretched strip.
  if (tex && textureMode == TextureMode::Tile && tileLength > 1e-4f) {
    DrawTiles(out, pts, along, total);
    return;
  }
  std::vector<Vec2> verts, uvs;
  std::vector<Color> colors;
  std::vector<int> indices;
  Vec2 white = lib.whiteUv();
  for (int i = 0; i < m; ++i) {
    Vec2 in = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : Vec2{};
    Vec2 outDir = i + 1 < m ? (pts[i + 1] - pts[i]).Normalized() : Vec2{};
    // Both ends of a closed line take the last and first segments as neighbours, so they get the
    // same miter and the seam meets.
    if (loop && (i == 0 || i == m - 1)) {
      in = (pts[m - 1] - pts[m - 2]).Normalized();
      outDir = (pts[1] - pts[0]).Normalized();
    }
    Vec2 dir = (in + outDir).Normalized();
    // When the line doubles straight back the two directions cancel, so one of them is used alone.
    if (dir.SqrLength() < 1e-6f) dir = outDir.SqrLength() > 0 ? outDir : in;
    Vec2 normal{-dir.y, dir.x};
    // Miter: widen the join so both segments keep their width, within reason at sharp turns.
    Vec2 segNormal = outDir.SqrLength() > 0 ? Vec2{-outDir.y, outDir.x} : Vec2{-in.y, in.x};
    // This is the cosine of half the turn. At a 90 degree corner it is about 0.71, so a half width
    // of 0.1 becomes about 0.14; the floor of 0.25 limits the widening to four times.
    float cosHalf = std::max(0.25f, std::fabs(Vec2::Dot(normal, segNormal)));
    float t = along[i] / total;
    float half = WidthAt(t) * 0.5f / cosHalf;
    Color c = ColorAt(t);
    verts.push_back(pts[i] + normal * half);
    verts.push_back(pts[i] - normal * half);
    if (tex) {
      // The picture's row 0 runs along the +normal side and its bottom edge along the other.
      uvs.push_back(lib.Uv(*tex, {t * tex->region.width, 0}));
      uvs.push_back(lib.Uv(*tex, {t * tex->region.width, tex->region.height}));
    } else {
      uvs.push_back(white);
      uvs.push_back(white);
    }
    colors.push_back(c);
    colors.push_back(c);
    if (i > 0) {
      // Point i owns vertices 2i and 2i+1, so the first segment joins 0, 1, 3 and 0, 3, 2.
      int a = 2 * (i - 1), b = 2 * i;
      int quad[6] = {a, a + 1, b + 1, a, b + 1, b};
      indices.insert(indices.end(), quad, quad + 6);
    }
  }
  TexturePage page = tex ? TexturePage{TexturePage::Sprites, tex->page} : lib.whitePage();
  out.AddTriangles(page, verts.data(), uvs.data(), colors.data(), static_cast<int>(verts.size()), indices.data(),
                   static_cast<int>(indices.size()));
}

void LineRenderer::DrawTiles(DrawList& out, const std::vector<Vec2>& pts, const std::vector<float>& along,
                             float total) {
  SpriteLibrary& lib = SpriteLibrary::Instance();
  const SpriteInfo* tex = lib.Drawable(texture);
  TexturePage page{TexturePage::Sprites, tex->page};
  // One quad per whole or partial tile, so the picture repeats without wrapping in the atlas.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    float a = along[i], b = along[i + 1];
    // A segment without length has no direction to build a quad from.
    if (b - a <= 1e-6f) continue;
    Vec2 dir = (pts[i + 1] - pts[i]).Normalized();
    Vec2 normal{-dir.y, dir.x};
    float d = a;
    while (d < b - 1e-6f) {
      // Tiles are counted from the start of the line, so the pattern carries on round corners.
      // With tileLength 0.5, a segment from 0.7 to 1.3 gives a quad from 0.7 to 1.0 (u 0.4 to 1)
      // and one from 1.0 to 1.3 (u 0 to 0.6). The small nudge keeps a d rounded just below a tile
      // edge from falling back into the tile already drawn.
      float tileStart = std::floor(d / tileLength + 1e-4f) * tileLength;
      float e = std::min(b, tileStart + tileLength);
      float u0 = (d - tileStart) / tileLength, u1 = (e - tileStart) / tileLength;
      Vec2 p0 = pts[i] + dir * (d - a), p1 = pts[i] + dir * (e - a);
      float h0 = WidthAt(d / total) * 0.5f, h1 = WidthAt(e / total) * 0.5f;
      Color c0 = ColorAt(d / total), c1 = ColorAt(e / total);
      // For a line running right these are bottom-left, top-left, top-right and bottom-right, the
      // corner order RenderSystem::Submit looks for when it turns quads into rectangle copies.
      Vec2 corners[4] = {p0 - normal * h0, p0 + normal * h0, p1 + normal * h1, p1 - normal * h1};
      float w = tex->region.width, h = tex->region.height;
      Vec2 uvs[4] = {lib.Uv(*tex, {u0 * w, h}), lib.Uv(*tex, {u0 * w, 0}), lib.Uv(*tex, {u1 * w, 0}),
                     lib.Uv(*tex, {u1 * w, h})};
      Color colors[4] = {c0, c0, c1, c1};
      const int quad[6] = {0, 1, 2, 2, 3, 0};
      out.AddTriangles(page, corners, uvs, colors, 4, quad, 6);
      d = e;
    }
  }
}

Rect LineRenderer::bounds() const {
  if (positions_.empty()) {
    Vec3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  Vec2 p0 = WorldPoint(0);
  // The margin is the full width, not half of it, which leaves room for joins widened up to
  // twofold.
  float x0 = p0.x, x1 = p0.x, y0 = p0.y, y1 = p0.y, w = std::max(startWidth, endWidth) * widthMultiplier;
  for (int i = 0; i < positionCount(); ++i) {
    Vec2 p = WorldPoint(i);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // The curve is linear between keys, so its largest value is at a key.
  for (const auto& k : widthCurve.keys) w = std::max(w, k.value * widthMultiplier);
  return {x0 - w, y0 - w, x1 - x0 + 2 * w, y1 - y0 + 2 * w};
}

}  // namespace mg
