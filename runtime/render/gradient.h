#pragma once
// Colour and alpha keys over 0..1, blended linearly between keys (as line and particle colours
// over their length or life). With no keys a gradient is opaque white.
#include <vector>

#include "runtime/math.h"

namespace mg {

struct GradientColorKey {
  Color color;
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float t) const;
  bool IsEmpty() const { return colorKeys.empty() && alphaKeys.empty(); }
  // Two colour keys and two alpha keys from a to b.
  static Gradient Between(Color a, Color b);
};

// A piecewise-linear curve of (time, value) keys; empty means a constant 1.
struct LinearCurve {
  struct Key {
    float time = 0;
    float value = 1;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

}  // namespace mg
