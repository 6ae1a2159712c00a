/*
 * Blends colour, alpha and curve keys linearly through one shared sampler, which relies on the
 * keys being in time order.
 */
#include "runtime/render/gradient.h"

#include <algorithm>

namespace mg {

namespace {
// Needs at least one key. Times outside the keys take the nearest end's value; between value 2 at
// 0.2 and 6 at 0.6, t = 0.3 gives f = 0.25 and the result 3.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    float span = keys[i].time - keys[i - 1].time;
    // Nearly equal times step to the later value, avoiding a division by almost zero.
    float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
    auto a = get(keys[i - 1]);
    auto b = get(keys[i]);
    return a + (b - a) * f;
  }
  return get(keys.back());
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  std::sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

// The alpha of a colour key is ignored; without alpha keys the result is opaque.
Color Gradient::Evaluate(float t) const {
  Color c = Color::White();
  if (!colorKeys.empty()) {
    c.r = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color.r; });
    c.g = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color.g; });
    c.b = Sample(colorKeys, t, [](const GradientColorKey& k) { return k.color.b; });
  }
  if (!alphaKeys.empty()) c.a = Sample(alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return c;
}

Gradient Gradient::Between(Color a, Color b) {
  Gradient g;
  g.SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
  return g;
}

// Keys are used as stored, so they must already be in time order.
float LinearCurve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  return Sample(keys, t, [](const Key& k) { return k.value; });
}

}  // namespace mg
