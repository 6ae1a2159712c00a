/*
 * Hands the renderer's colour to the value tweens as getter and setter lambdas; a fade writes
 * alpha alone.
 */
#include "runtime/render/render_tweens.h"

namespace mg {

Tween DOFade(SpriteRenderer* r, float to, float duration) {
  return DOFloat(r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, duration);
}

Tween DOColor(SpriteRenderer* r, Color to, float duration) {
  return mg::DOColor(r, [r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration);
}

}  // namespace mg
