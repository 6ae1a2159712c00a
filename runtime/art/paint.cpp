/*
 * Works out a paint's colour at a point: Position turns the point into a fraction and
 * MixPremultiplied blends the two ends.
 */
#include "runtime/art/paint.h"

namespace mg {

Color MixPremultiplied(Color a, Color b, float t) {
  t = Clamp01(t);
  float alpha = Lerp(a.a, b.a, t);
  if (alpha <= 1e-6f) return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 0};
  // Halfway from opaque red to transparent black, red is (1 + (0 - 1) * 0.5) / 0.5 = 1, so only
  // the alpha fades.
  auto channel = [&](float ca, float cb) { return (ca * a.a + (cb * b.a - ca * a.a) * t) / alpha; };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), alpha};
}

float Paint::Position(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return 0;
    case Kind::Linear: {
      Vec2 axis = end - start;
      float len2 = axis.SqrLength();
      if (len2 <= 1e-12f) return 0;
      return Clamp01(Vec2::Dot(p - start, axis) / len2);
    }
    case Kind::Radial:
      if (radius <= 1e-6f) return 1;
      return Clamp01(Vec2::Distance(p, start) / radius);
  }
  return 0;
}

Color Paint::At(Vec2 p) const { return kind == Kind::Solid ? from : MixPremultiplied(from, to, Position(p)); }

}  // namespace mg
