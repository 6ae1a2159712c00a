/*
 * Draws a sprite as one quad or as nine-slice quads, and gives its world box. Both paths start
 * from the same local rect around the pivot and map it through the transform. Drawing first has
 * the library put the sprite on a page, because the quads need its region there, while the bounds
 * ask for the plain info and cause no painting.
 */
#include "runtime/render/sprite_renderer.h"

#include "runtime/render/draw_list.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_quads.h"
#include "runtime/transform.h"

namespace mg {

namespace {
// Local rect of the sprite around its pivot, world units.
Rect LocalRect(const SpriteRenderer& r, const SpriteInfo& info) {
  Vec2 size = r.drawMode == SpriteRenderer::DrawMode::Sliced
                  ? r.size
                  : Vec2{info.region.width / info.pixelsPerUnit, info.region.height / info.pixelsPerUnit};
  // Puts the pivot at the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) gives {-1, -0.5, 2,
  // 1}.
  return {-info.pivot.x * size.x, -info.pivot.y * size.y, size.x, size.y};
}
}  // namespace

void SpriteRenderer::Draw(DrawList& out, const RenderView&) {
  const SpriteInfo* info = SpriteLibrary::Instance().Drawable(sprite);
  if (!info || color.a <= 0) return;
  Rect local = LocalRect(*this, *info);
  Affine2D m = transform()->localToWorld();
  // Mirroring in the matrix leaves the local rect alone and turns the sprite over about its pivot.
  if (flipX) {
    m.a = -m.a;
    m.b = -m.b;
  }
  if (flipY) {
    m.c = -m.c;
    m.d = -m.d;
  }
  if (drawMode == DrawMode::Sliced && !info->border.IsEmpty()) {
    // Borders keep their size in world units: source pixels / pixelsPerUnit.
    AddSlicedQuads(out, *info, m, local, 1.0f / info->pixelsPerUnit, color);
    return;
  }
  AddSpriteQuad(out, *info, m, local, {0, 0, 1, 1}, color);
}

Rect SpriteRenderer::bounds() const {
  const SpriteInfo* info = SpriteLibrary::Instance().Info(sprite);
  Vec3 p = transform()->position();
  if (!info) return {p.x, p.y, 0, 0};
  Rect local = LocalRect(*this, *info);
  const Affine2D& m = transform()->localToWorld();
  // Under rotation any corner can be the outermost, so all four are mapped.
  Vec3 c[4] = {m.Apply({local.x, local.y, 0}), m.Apply({local.x + local.width, local.y, 0}),
               m.Apply({local.x, local.y + local.height, 0}), m.Apply({local.x + local.width, local.y + local.height, 0})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& q : c) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace mg
