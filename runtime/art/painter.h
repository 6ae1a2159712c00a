#pragma once
// Anti-aliased drawing onto an Image. Coordinates are pixels with the origin at the top-left
// corner and y pointing down; pixel (x, y) covers [x, x+1) x [y, y+1) and is sampled at its
// centre. Every shape is rasterised from its signed distance, so edges get one pixel of
// partial coverage and overlapping parts of one shape (polyline joints) are not blended twice.
// Angles are degrees counter-clockwise as seen on screen, 0 pointing right and 90 up.
#include <vector>

#include "runtime/art/image.h"
#include "runtime/art/paint.h"

namespace mg {

class Painter {
 public:
  enum class Blend {
    Over,   // paint over what is there
    Erase,  // remove coverage from what is there (punch holes, cut-outs)
  };

  explicit Painter(Image& target) : target_(target) {}

  Image& target() { return target_; }
  void SetBlend(Blend blend) { blend_ = blend; }
  Blend blend() const { return blend_; }

  void Clear(Color c);

  void FillRect(Rect r, const Paint& paint);
  void FillRoundedRect(Rect r, float radius, const Paint& paint);
  // The outline lies inside r, `width` pixels thick.
  void StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint);
  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  // A ring centred on `radius`.
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  void StrokeEllipse(Vec2 centre, Vec2 radii, float width, const Paint& paint);
  // A line with round caps.
  void DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint);
  // Round joints and caps; `closed` joins the last point to the first.
  void StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint, bool closed = false);
  // Even-odd filling; fewer than three points draw nothing.
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  // From startDeg to endDeg going counter-clockwise, round caps.
  void StrokeArc(Vec2 centre, float radius, float startDeg, float endDeg, float width, const Paint& paint);

  // Composites another picture with its top-left corner at `at` (rounded to whole pixels).
  void DrawImage(const Image& source, Vec2 at, float opacity = 1);
  // A soft shadow of `source`'s shape: its alpha, blurred over about `blur` pixels, tinted
  // `color`, drawn with the source's corner at `at` + `offset`. Draw the shadow first, then the
  // source at `at`.
  void DrawShadow(const Image& source, Vec2 at, Vec2 offset, float blur, Color color);

  // A soft-edged rounded rectangle: full inside, fading out over `blur` pixels centred on its
  // edge. The cheap shadow for cards and boxes, with no blur pass.
  void FillSoftRoundedRect(Rect r, float radius, float blur, Color color);

  // Flat-style volume for a rounded shape already drawn: a light band fading down from the top
  // (`highlight` is its opacity) and a dark band rising from the bottom (`shade`).
  void ShadeRoundedRect(Rect r, float radius, float highlight, float shade);

 private:
  // `slope` bounds how fast sdf changes per pixel moved (1 for true distance fields and their
  // min/max/abs; 0 when unknown). It lets whole runs of pixels be skipped or filled without
  // evaluating sdf. `ramp` turns the signed distance into coverage, 1 at d <= -0.5 and 0 at
  // d >= 0.5.
  template <class Sdf>
  void FillSdf(Rect bounds, const Sdf& sdf, const Paint& paint, float slope = 1);
  template <class Sdf, class Ramp>
  void FillSdfWith(Rect bounds, const Sdf& sdf, const Paint& paint, float slope, const Ramp& ramp);
  void BlendPixel(int x, int y, Color c, float coverage);

  Image& target_;
  Blend blend_ = Blend::Over;
};

}  // namespace mg
