#pragma once
// Tweens of UI elements, built on the generic value tweens. Each names its component as the
// target, so it ends quietly with it.
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"

namespace mg {

Tween DOFade(Graphic* g, float to, float duration);
Tween DOFade(CanvasGroup* g, float to, float duration);
Tween DOColor(Graphic* g, Color to, float duration);
Tween DOFillAmount(UiImage* image, float to, float duration);
Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration);
Tween DOAnchorPosX(RectTransform* rt, float to, float duration);
Tween DOAnchorPosY(RectTransform* rt, float to, float duration);
Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration);

}  // namespace mg
