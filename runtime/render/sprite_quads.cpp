/*
 * Turns sprites, nine-slices and pies into textured geometry appended to a DrawList. Positions
 * start in local units with y up and go through the affine map, while texture positions start as
 * fractions of the sprite and become page uvs through the sprite library. Without a sprite, the
 * library's white page and white uv are used, so plain shapes take the same path. Quad corners run
 * bottom-left, top-left, top-right, bottom-right in both arrays, so a position and its uv share an
 * index. Nothing is kept between calls.
 */
#include "runtime/render/sprite_quads.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/render/draw_list.h"
#include "runtime/render/sprite_library.h"
#include "runtime/transform.h"

namespace mg {

namespace {

// uv of a point given as fractions of the sprite (origin bottom-left).
Vec2 UvAt(const SpriteInfo* info, Vec2 f) {
  SpriteLibrary& lib = SpriteLibrary::Instance();
  if (!info) return lib.whiteUv();
  // Fractions count up from the bottom but page rows count down from the top, hence 1 - f.y: in a
  // sprite 40 pixels high, f.y = 0.25 is pixel row 30.
  return lib.Uv(*info, {f.x * info->region.width, (1 - f.y) * info->region.height});
}

TexturePage PageOf(const SpriteInfo* info) {
  return info ? TexturePage{TexturePage::Sprites, info->page} : SpriteLibrary::Instance().whitePage();
}

Vec2 Map(const Affine2D& m, Vec2 p) { return m.Apply({p.x, p.y, 0}).xy(); }

}  // namespace

void AddSpriteQuad(DrawList& out, const SpriteInfo* info, const Affine2D& m, Rect local, Rect part, Color color) {
  if (color.a <= 0 || part.width <= 0 || part.height <= 0) return;
  // Cropping the target by the same fractions as the source keeps the texture scale: part {0, 0,
  // 0.5, 1} shows the left half of the sprite in the left half of local.
  float x0 = local.x + local.width * part.x, x1 = x0 + local.width * part.width;
  float y0 = local.y + local.height * part.y, y1 = y0 + local.height * part.height;
  Vec2 corners[4] = {Map(m, {x0, y0}), Map(m, {x0, y1}), Map(m, {x1, y1}), Map(m, {x1, y0})};
  float u0 = part.x, u1 = part.x + part.width, v0 = part.y, v1 = part.y + part.height;
  Vec2 uvs[4] = {UvAt(info, {u0, v0}), UvAt(info, {u0, v1}), UvAt(info, {u1, v1}), UvAt(info, {u1, v0})};
  out.AddQuad(PageOf(info), corners, uvs, color);
}

void AddSlicedQuads(DrawList& out, const SpriteInfo& info, const Affine2D& m, Rect local, float borderScale,
                    Color color) {
  if (color.a <= 0) return;
  float W = info.region.width, H = info.region.height;
  const NineSlice& b = info.border;
  float l = b.left * borderScale, r = b.right * borderScale, bt = b.bottom * borderScale, t = b.top * borderScale;
  // Borders wider than the rect shrink in proportion, so the pieces never overlap.
  if (l + r > local.width && l + r > 0) {
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width.
    float k = local.width / (l + r);
    l *= k;
    r *= k;
  }
  if (bt + t > local.height && bt + t > 0) {
    float k = local.height / (bt + t);
    bt *= k;
    t *= k;
  }
  float xs[4] = {local.x, local.x + l, local.x + local.width - r, local.x + local.width};
  float ys[4] = {local.y, local.y + bt, local.y + local.height - t, local.y + local.height};
  // The source cuts use the unscaled borders, so a border that was scaled or shrunk still shows
  // its whole picture, only at another size.
  float us[4] = {0, b.left / W, 1 - b.right / W, 1};
  float vs[4] = {0, b.bottom / H, 1 - b.top / H, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area, such as the side columns of a sprite that has no left or right
      // border.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      Vec2 corners[4] = {Map(m, {xs[i], ys[j]}), Map(m, {xs[i], ys[j + 1]}), Map(m, {xs[i + 1], ys[j + 1]}),
                         Map(m, {xs[i + 1], ys[j]})};
      Vec2 uvs[4] = {UvAt(&info, {us[i], vs[j]}), UvAt(&info, {us[i], vs[j + 1]}), UvAt(&info, {us[i + 1], vs[j + 1]}),
                     UvAt(&info, {us[i + 1], vs[j]})};
      out.AddQuad(PageOf(&info), corners, uvs, color);
    }
}

void AddRadialFill(DrawList& out, const SpriteInfo* info, const Affine2D& m, Rect local, float amount, int origin,
                   bool clockwise, Color color) {
  amount = Clamp01(amount);
  if (amount <= 0 || color.a <= 0) return;
  if (amount >= 1) {
    AddSpriteQuad(out, info, m, local, {0, 0, 1, 1}, color);
    return;
  }
  float hw = local.width / 2, hh = local.height / 2;
  if (hw <= 0 || hh <= 0) return;
  Vec2 centre{local.x + hw, local.y + hh};
  static const float kOriginAngles[4] = {-90, 0, 90, 180};
  // The double modulo brings a negative origin into the table's range: -1 becomes 3, which is 180
  // degrees.
  float start = kOriginAngles[((origin % 4) + 4) % 4] * kDeg2Rad;
  float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  // Corners split the sweep into pieces along straight edges; the fan is exact between them.
  std::vector<float> angles{start};
  // Taken from the real half sizes, because the corners of a rect that is not square do not lie at
  // 45 degrees.
  float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  std::vector<float> inside;
  for (float c : cornerAngles) {
    // The start lies between -90 and 180 degrees and the sweep is under one turn either way, so a
    // corner may be met a turn away from the angle atan2 gives. Two turns on both sides cover that
    // range.
    for (int k = -2; k <= 2; ++k) {
      float a = c + k * 2 * kPi;
      // Dividing by the signed sweep makes rel grow from 0 to 1 in either direction. On a square,
      // a clockwise quarter from the top has sweep -90, so the corner at 45 degrees gets (45 - 90)
      // / -90 = 0.5.
      float rel = (a - start) / sweep;
      if (rel > 0 && rel < 1) inside.push_back(rel);
    }
  }
  std::sort(inside.begin(), inside.end());
  for (float rel : inside) angles.push_back(start + rel * sweep);
  angles.push_back(start + sweep);

  // Follows the ray from the centre to the edge it meets first. A ray almost parallel to an axis
  // gets a huge distance for that axis, which avoids a division by zero and lets the other edge
  // win.
  auto boundary = [&](float a) {
    Vec2 d{std::cos(a), std::sin(a)};
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    float t = std::min(tx, ty);
    return centre + d * t;
  };
  std::vector<Vec2> points{centre};
  for (float a : angles) points.push_back(boundary(a));
  std::vector<Vec2> mapped, uvs;
  std::vector<Color> colors(points.size(), color);
  for (Vec2 p : points) {
    mapped.push_back(Map(m, p));
    uvs.push_back(UvAt(info, {(p.x - local.x) / local.width, (p.y - local.y) / local.height}));
  }
  std::vector<int> indices;
  // Point 0 is the centre and the rest follow the outline, so neighbours form a fan. The quarter
  // above has four points and two triangles.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  out.AddTriangles(PageOf(info), mapped.data(), uvs.data(), colors.data(), static_cast<int>(points.size()),
                   indices.data(), static_cast<int>(indices.size()));
}

}  // namespace mg
