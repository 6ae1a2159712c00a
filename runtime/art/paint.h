#pragma once
// What a shape is filled with: one colour or a two-colour gradient, evaluated per pixel in
// image coordinates (pixels, origin top-left, y down). Gradients blend premultiplied, so a
// colour fading to transparent does not darken on the way.
#include "runtime/math.h"

namespace mg {

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();
  Color to = Color::White();
  Vec2 start;         // linear: where `from` lies; radial: the centre
  Vec2 end;           // linear: where `to` lies
  float radius = 0;   // radial: distance at which `to` is reached

  static constexpr Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 0}; }
  static constexpr Paint Linear(Vec2 a, Color ca, Vec2 b, Color cb) { return {Kind::Linear, ca, cb, a, b, 0}; }
  static constexpr Paint Vertical(float top, Color ct, float bottom, Color cb) {
    return Linear({0, top}, ct, {0, bottom}, cb);
  }
  static constexpr Paint Radial(Vec2 centre, float r, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, centre, {}, r};
  }

  Color At(Vec2 p) const;
  // Where p lies along the gradient, 0 at `from` to 1 at `to` (0 for a solid paint).
  float Position(Vec2 p) const;
};

// Interpolates two straight colours through premultiplied space.
Color MixPremultiplied(Color a, Color b, float t);

}  // namespace mg
