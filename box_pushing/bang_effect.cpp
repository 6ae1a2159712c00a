/*
 * Starts all tweens of the burst at once and returns, leaving the tween system to animate them.
 * The glow scales up from a reset size while the stars move outwards, spin and fade. Missing
 * sprites are skipped.
 */
#include "box_pushing/bang_effect.h"

#include <cmath>

#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"

namespace mg::pushbox {
namespace {

Tween FadeOut(SpriteRenderer* sr, float duration) {
  return DOFloat(sr, [sr] { return sr->color.a; }, [sr](float a) { sr->color.a = a; }, 0, duration);
}

}  // namespace

void BangEffect::Play() {
  if (SpriteRenderer* g = glow.Get()) {
    g->transform()->SetLocalScale({0.3f, 0.3f, 1});
    DOScale(g->transform(), 1.2f, duration).SetEase(Ease::OutCubic);
    FadeOut(g, duration).SetEase(Ease::InQuad);
  }
  const size_t n = stars.size();
  for (size_t i = 0; i < n; ++i) {
    SpriteRenderer* s = stars[i].Get();
    if (!s) continue;
    // The first star goes straight up and the rest follow counter-clockwise; with five stars they
    // sit 72 degrees apart, at 90, 162 and so on.
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + kPi / 2;
    const Vec3 to{std::cos(angle) * starDistance, std::sin(angle) * starDistance, 0};
    DOLocalMove(s->transform(), to, duration).SetEase(Ease::OutCubic);
    DOLocalRotate(s->transform(), 180, duration);
    FadeOut(s, duration).SetEase(Ease::InCubic);
  }
}

}  // namespace mg::pushbox
