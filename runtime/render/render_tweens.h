#pragma once
// Tweens of world renderers, built on the generic value tweens. Each names its renderer as
// the target, so it ends quietly with it.
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"

namespace mg {

Tween DOFade(SpriteRenderer* r, float to, float duration);
Tween DOColor(SpriteRenderer* r, Color to, float duration);

}  // namespace mg
