/*
 * Rasterises shapes into the target picture from signed distances, negative inside and positive
 * outside. Each Fill, Stroke or line method builds a distance function and a bounding box and
 * passes them to FillSdf or FillSdfWith. That loop skips empty runs, fills solid ones and sends
 * edge pixels to BlendPixel with partial coverage. DrawImage and DrawShadow go pixel by pixel
 * instead. The current blend mode is shared state that affects them all except Clear.
 */
#include "runtime/art/painter.h"

#include <array>

#include "runtime/art/alpha_mask.h"

namespace mg {

namespace {

// The box is shrunk by the radius, measured, and the radius taken off again. At the centre of a
// 100 x 40 box with radius 10, qx is -40 and qy is -10, giving -10 - 10 = -20, the distance to the
// nearest edge.
float RoundedBoxDistance(Vec2 p, Rect r, float radius) {
  Vec2 centre = r.Center();
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min(hx, hy));
  float qx = std::fabs(p.x - centre.x) - (hx - radius);
  float qy = std::fabs(p.y - centre.y) - (hy - radius);
  float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An estimate, not the true distance: good near the outline, rougher further away. Callers
// therefore pass a slope of 0, which turns off run skipping.
float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
  float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
  Vec2 q = p - centre;
  float k0 = Vec2(q.x / rx, q.y / ry).Length();
  float k1 = Vec2(q.x / (rx * rx), q.y / (ry * ry)).Length();
  // At the centre both lengths are zero and the division below would fail.
  if (k1 < 1e-9f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // A segment of no length is treated as a point, which lets a single point be stroked as a dot.
  float t = len2 > 1e-12f ? Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
  return Vec2::Distance(p, a + ab * t);
}

Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  float rad = degrees * kDeg2Rad;
  return {centre.x + std::cos(rad) * radius, centre.y - std::sin(rad) * radius};
}

Rect Around(Vec2 centre, float rx, float ry) { return {centre.x - rx - 1, centre.y - ry - 1, 2 * rx + 2, 2 * ry + 2}; }
Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Reads points[0], so callers must turn away an empty list first.
Rect BoundsOf(const std::vector<Vec2>& points, float grow) {
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Grow({minX, minY, maxX - minX, maxY - minY}, grow);
}

}  // namespace

// Coverage is 0.5 - d, so a pixel centre exactly on the outline is half covered and the edge fades
// over one pixel.
template <class Sdf>
void Painter::FillSdf(Rect bounds, const Sdf& sdf, const Paint& paint, float slope) {
  FillSdfWith(bounds, sdf, paint, slope, [](float d) { return 0.5f - d; });
}

// `slope` is the most the distance may change per pixel. Too small a value would skip over parts
// of the shape; 0 means unknown and makes the loop advance one pixel at a time. `ramp` is asked
// only for distances between -0.5 and 0.5, so it should reach 0 and 1 at those ends.
template <class Sdf, class Ramp>
void Painter::FillSdfWith(Rect bounds, const Sdf& sdf, const Paint& paint, float slope, const Ramp& ramp) {
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
  int x1 = std::min(target_.width, static_cast<int>(std::ceil(bounds.x + bounds.width)));
  int y1 = std::min(target_.height, static_cast<int>(std::ceil(bounds.y + bounds.height)));
  if (x0 >= x1 || y0 >= y1) return;
  const bool solid = paint.kind == Paint::Kind::Solid;
  const bool opaque = solid && blend_ == Blend::Over && paint.from.a >= 1.0f;
  const uint32_t packed = PackColor(paint.from);
  const float reach = slope > 0 ? 1.0f / slope : 0.0f;  // pixels per unit of distance
  // Gradients are looked up in 256 steps, finer than the 8-bit output can show.
  std::array<Color, 256> lut{};
  std::array<uint32_t, 256> packedLut{};
  if (!solid) {
    for (int i = 0; i < 256; ++i) {
      lut[static_cast<size_t>(i)] = MixPremultiplied(paint.from, paint.to, static_cast<float>(i) / 255.0f);
      packedLut[static_cast<size_t>(i)] = PackColor(lut[static_cast<size_t>(i)]);
    }
  }
  auto indexAt = [&](Vec2 p) { return static_cast<size_t>(paint.Position(p) * 255.0f + 0.5f); };
  auto colourAt = [&](Vec2 p) { return solid ? paint.from : lut[indexAt(p)]; };
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = target_.pixels.data() + static_cast<size_t>(y) * target_.width;
    int x = x0;
    while (x < x1) {
      // Sampled at the pixel's centre, hence the half.
      Vec2 p{x + 0.5f, y + 0.5f};
      float d = std::clamp(sdf(p), -1e5f, 1e5f);
      // With slope 1 and d = 4.5 the next four pixels are at best at 0.5, still outside, so x
      // moves on by 5.
      if (d >= 0.5f) {
        // Every pixel up to (d - 0.5) / slope further along is still outside.
        x += static_cast<int>((d - 0.5f) * reach) + 1;
        continue;
      }
      if (d <= -0.5f) {
        // The same reasoning inside the shape: d = -4.5 gives a run of 5 fully covered pixels, cut
        // off at the right bound.
        int run = std::min(static_cast<int>((-d - 0.5f) * reach) + 1, x1 - x);
        if (opaque) {
          std::fill_n(row + x, run, packed);
        } else if (blend_ == Blend::Over) {
          // An opaque colour, or any colour over empty pixels, is a plain write.
          for (int k = 0; k < run; ++k) {
            size_t i = solid ? 0 : indexAt({p.x + k, p.y});
            const Color& c = solid ? paint.from : lut[i];
            uint32_t& dest = row[x + k];
            if (c.a >= 1.0f || (AlphaOf(dest) == 0 && c.a > 0)) {
              dest = solid ? packed : packedLut[i];
            } else {
              BlendPixel(x + k, y, c, 1.0f);
            }
          }
        } else {
          // Erase has no shortcut, since the result depends on the alpha already in each pixel.
          for (int k = 0; k < run; ++k) BlendPixel(x + k, y, colourAt({p.x + k, p.y}), 1.0f);
        }
        x += run;
        continue;
      }
      BlendPixel(x, y, colourAt(p), Clamp01(ramp(d)));
      ++x;
    }
  }
}

void Painter::BlendPixel(int x, int y, Color c, float coverage) {
  if (!target_.Contains(x, y)) return;
  uint32_t& pixel = target_.pixels[static_cast<size_t>(y) * target_.width + x];
  float sa = Clamp01(c.a) * coverage;
  if (sa <= 0) return;
  // Only the alpha drops. The colour channels stay, and the paint's own colour has no influence.
  if (blend_ == Blend::Erase) {
    Color d = UnpackColor(pixel);
    d.a *= 1.0f - sa;
    pixel = PackColor(d);
    return;
  }
  if (sa >= 1.0f || AlphaOf(pixel) == 0) {
    pixel = PackColor({c.r, c.g, c.b, sa});
    return;
  }
  Color d = UnpackColor(pixel);
  // Source-over for straight alpha: colours are weighted by alpha, summed and divided by the
  // combined alpha. Half-transparent paint on an opaque pixel gives keep = 0.5 and oa = 1. `oa`
  // cannot be zero here because `sa` is positive.
  float keep = d.a * (1.0f - sa);
  float oa = sa + keep;
  float inv = 1.0f / oa;
  pixel = PackColor({(c.r * sa + d.r * keep) * inv, (c.g * sa + d.g * keep) * inv, (c.b * sa + d.b * keep) * inv, oa});
}

void Painter::Clear(Color c) { std::fill(target_.pixels.begin(), target_.pixels.end(), PackColor(c)); }

void Painter::FillRect(Rect r, const Paint& paint) { FillRoundedRect(r, 0, paint); }

void Painter::FillRoundedRect(Rect r, float radius, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0) return;
  FillSdf(Grow(r, 1), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius); }, paint);
}

// The stroke lies wholly inside `r`, unlike the circle and ellipse strokes, which straddle their
// outline.
void Painter::StrokeRoundedRect(Rect r, float radius, float width, const Paint& paint) {
  if (r.width <= 0 || r.height <= 0 || width <= 0) return;
  Rect inner{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
  float innerRadius = std::max(radius - width, 0.0f);
  // When the width uses up the whole box there is no hole left and the shape is simply filled.
  bool hollow = inner.width > 0 && inner.height > 0;
  FillSdf(Grow(r, 1), [&](Vec2 p) {
    float outer = RoundedBoxDistance(p, r, radius);
    // The larger of the outer distance and the negated inner one is the outer shape minus the
    // inner.
    return hollow ? std::max(outer, -RoundedBoxDistance(p, inner, innerRadius)) : outer;
  }, paint);
}

void Painter::FillCircle(Vec2 centre, float radius, const Paint& paint) {
  if (radius <= 0) return;
  FillSdf(Around(centre, radius, radius), [&](Vec2 p) { return Vec2::Distance(p, centre) - radius; }, paint);
}

void Painter::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
  if (radius <= 0 || width <= 0) return;
  float outer = radius + width * 0.5f;
  FillSdf(Around(centre, outer, outer),
          [&](Vec2 p) { return std::fabs(Vec2::Distance(p, centre) - radius) - width * 0.5f; }, paint);
}

void Painter::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  if (radii.x <= 0 || radii.y <= 0) return;
  FillSdf(Around(centre, radii.x, radii.y), [&](Vec2 p) { return EllipseDistance(p, centre, radii); }, paint, 0);
}

void Painter::StrokeEllipse(Vec2 centre, Vec2 radii, float width, const Paint& paint) {
  if (radii.x <= 0 || radii.y <= 0 || width <= 0) return;
  float half = width * 0.5f;
  FillSdf(Around(centre, radii.x + half, radii.y + half),
          [&](Vec2 p) { return std::fabs(EllipseDistance(p, centre, radii)) - half; }, paint, 0);
}

void Painter::DrawLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  StrokePolyline({a, b}, width, paint, false);
}

void Painter::StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint, bool closed) {
  if (points.empty() || width <= 0) return;
  float half = width * 0.5f;
  // Four points make three segments when open and four when closed, the modulo below leading back
  // to the first. A single point makes one segment to itself, drawn as a round dot.
  size_t segments = points.size() == 1 ? 1 : (closed ? points.size() : points.size() - 1);
  FillSdf(BoundsOf(points, half + 1), [&](Vec2 p) {
    // Taking the nearest segment merges all of them into one shape with round ends and joints, and
    // a translucent paint is blended only once where they overlap.
    float best = 1e30f;
    for (size_t i = 0; i < segments; ++i) {
      Vec2 a = points[i], b = points[(i + 1) % points.size()];
      best = std::min(best, SegmentDistance(p, a, b));
    }
    return best - half;
  }, paint);
}

void Painter::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
  if (points.size() < 3) return;
  FillSdf(BoundsOf(points, 1), [&](Vec2 p) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Vec2 a = points[j], b = points[i];
      best = std::min(best, SegmentDistance(p, a, b));
      // Counts the edges crossed to the right of the point, an odd number meaning inside.
      // Comparing with > on both ends counts a shared corner once and rules out level edges, so
      // the division never meets a zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
  }, paint);
}

void Painter::StrokeArc(Vec2 centre, float radius, float startDeg, float endDeg, float width, const Paint& paint) {
  if (radius <= 0 || width <= 0) return;
  // Angles may come in either order; the arc covers the range between them.
  if (endDeg < startDeg) std::swap(startDeg, endDeg);
  float span = endDeg - startDeg;
  if (span >= 360.0f) {
    StrokeCircle(centre, radius, width, paint);
    return;
  }
  float half = width * 0.5f;
  Vec2 e0 = OnCircle(centre, radius, startDeg), e1 = OnCircle(centre, radius, endDeg);
  FillSdf(Around(centre, radius + half, radius + half), [&](Vec2 p) {
    float angle = std::atan2(-(p.y - centre.y), p.x - centre.x) * kRad2Deg;
    // Turns the pixel's angle into degrees past the start. For an arc from 100 to 400, an angle of
    // -170 gives -270, then 90, which is within the span of 300. fmod keeps the sign, hence the
    // correction.
    float along = std::fmod(angle - startDeg, 360.0f);
    if (along < 0) along += 360.0f;
    if (along <= span) return std::fabs(Vec2::Distance(p, centre) - radius) - half;
    // Beyond the ends the nearer end point counts, which gives round caps.
    return std::min(Vec2::Distance(p, e0), Vec2::Distance(p, e1)) - half;
  }, paint);
}

void Painter::DrawImage(const Image& source, Vec2 at, float opacity) {
  int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
  float k = Clamp01(opacity);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      uint32_t p = source.pixels[static_cast<size_t>(y) * source.width + x];
      if (AlphaOf(p) == 0) continue;
      int tx = ox + x, ty = oy + y;
      if (!target_.Contains(tx, ty)) continue;
      uint32_t& dest = target_.pixels[static_cast<size_t>(ty) * target_.width + tx];
      // Copying gives the same result as blending when the source pixel is opaque or the
      // destination empty, and avoids unpacking.
      if (k >= 1.0f && blend_ == Blend::Over && (AlphaOf(p) == 255 || AlphaOf(dest) == 0)) {
        dest = p;
        continue;
      }
      BlendPixel(tx, ty, UnpackColor(p), k);
    }
  }
}

// Paints only the shadow, so the picture itself has to be drawn afterwards to lie on top.
void Painter::DrawShadow(const Image& source, Vec2 at, Vec2 offset, float blur, Color color) {
  // The margin gives the blur room to spread: a blur of 6 pads by 7. It is taken off the position
  // again so the shadow stays aligned.
  int pad = static_cast<int>(std::ceil(std::max(blur, 0.0f))) + 1;
  AlphaMask mask = AlphaMask::FromImage(source, pad);
  mask.Blur(blur);
  int ox = static_cast<int>(std::lround(at.x + offset.x)) - pad;
  int oy = static_cast<int>(std::lround(at.y + offset.y)) - pad;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      float a = mask.At(x, y);
      if (a <= 1.0f / 512.0f) continue;
      BlendPixel(ox + x, oy + y, color, a);
    }
  }
}

void Painter::FillSoftRoundedRect(Rect r, float radius, float blur, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  if (blur <= 1) {
    FillRoundedRect(r, radius, Paint::Solid(color));
    return;
  }
  // Distance measured in blur widths keeps the run skipping valid (it changes more slowly).
  float inv = 1.0f / blur;
  // The fade is centred on the outline. With a blur of 8, a point 4 pixels outside has d = 0.5 and
  // no coverage, and one 4 pixels inside has full coverage.
  FillSdfWith(Grow(r, blur * 0.5f + 1), [&](Vec2 p) { return RoundedBoxDistance(p, r, radius) * inv; },
              Paint::Solid(color), inv, [](float d) {
                float t = Clamp01(0.5f - d);
                // Smoothstep flattens both ends of the fade, so no visible line marks where it
                // starts or stops.
                return t * t * (3.0f - 2.0f * t);
              });
}

// For a height of 100 the highlight fades out from 0 to 50 and the shade grows from 60 to 100,
// leaving the band between untouched. An amount of zero or less skips its pass.
void Painter::ShadeRoundedRect(Rect r, float radius, float highlight, float shade) {
  if (highlight > 0) {
    Color light = Color::White().WithAlpha(highlight);
    FillRoundedRect(r, radius, Paint::Vertical(r.y, light, r.y + r.height * 0.5f, light.WithAlpha(0)));
  }
  if (shade > 0) {
    Color dark = Color::Black().WithAlpha(shade);
    FillRoundedRect(r, radius, Paint::Vertical(r.y + r.height * 0.6f, dark.WithAlpha(0), r.y + r.height, dark));
  }
}

}  // namespace mg
