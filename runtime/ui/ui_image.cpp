/*
 * Draws a sprite, or a plain rectangle when there is none, as one quad, nine slices or a partial
 * fill. Draw settles the colour and the local rectangle first, then picks the quad builder by
 * type; the rect's localToWorld matrix places the result.
 */
#include "runtime/ui/ui_image.h"

#include "runtime/render/draw_list.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_quads.h"
#include "runtime/ui/rect_transform.h"

namespace mg {

namespace {
// Canvas units per sprite pixel: the kit draws at the reference resolution with 100 pixels
// per unit, so one source pixel is one canvas unit.
float UnitsPerPixel(const SpriteInfo& info) { return 100.0f / info.pixelsPerUnit; }

// Shrinks one side and centres the result: a 200 x 100 rect with aspect 1 becomes 100 x 100, moved
// right by 50. Empty rects and non-positive aspects come back unchanged.
Rect FitAspect(Rect r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}
}  // namespace

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const SpriteInfo* info = SpriteLibrary::Instance().Info(sprite);
  // An unknown sprite leaves the current size as it is.
  if (!rt || !info) return;
  float k = UnitsPerPixel(*info);
  rt->SetSizeDelta({info->region.width * k, info->region.height * k});
}

void UiImage::Draw(DrawList& out, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  Rect local = rt->rect();
  const Affine2D& m = rt->localToWorld();
  const SpriteInfo* info = SpriteLibrary::Instance().Drawable(sprite);
  // Sliced images keep the full rect, since their borders are meant to absorb the stretching.
  // Without info there is no aspect to keep.
  if (info && preserveAspect && type != Type::Sliced) local = FitAspect(local, info->region.width / info->region.height);

  switch (type) {
    case Type::Simple:
      AddSpriteQuad(out, info, m, local, {0, 0, 1, 1}, c);
      return;
    case Type::Sliced:
      if (info && !info->border.IsEmpty()) {
        // A multiplier of 2 halves the borders on screen; zero or a negative value counts as 1,
        // which also avoids dividing by zero.
        float mult = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        AddSlicedQuads(out, *info, m, local, UnitsPerPixel(*info) / mult, c);
      } else {
        AddSpriteQuad(out, info, m, local, {0, 0, 1, 1}, c);
      }
      return;
    case Type::Filled: {
      float a = Clamp01(fillAmount);
      switch (fillMethod) {
        case FillMethod::Horizontal:
          // The fourth argument is the part shown, in fractions of the rect: an amount of 0.25
          // from the right covers x from 0.75 to 1.
          AddSpriteQuad(out, info, m, local, fillOrigin == 1 ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1}, c);
          return;
        case FillMethod::Vertical:
          AddSpriteQuad(out, info, m, local, fillOrigin == 1 ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a}, c);
          return;
        case FillMethod::Radial360:
          AddRadialFill(out, info, m, local, a, fillOrigin, fillClockwise, c);
          return;
      }
      return;
    }
  }
}

}  // namespace mg
