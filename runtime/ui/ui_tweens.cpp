/*
 * Wraps UI properties in getter and setter pairs for the generic tweens. The lambdas hold the
 * component as a raw pointer, and the same component is passed as the tween's target to tie the
 * two lifetimes together.
 */
#include "runtime/ui/ui_tweens.h"

namespace mg {

// Writes only the alpha and leaves the tint alone. DOColor on the same graphic writes alpha too,
// so the two compete if they overlap.
Tween DOFade(Graphic* g, float to, float duration) {
  return DOFloat(g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration);
}

Tween DOFade(CanvasGroup* g, float to, float duration) {
  return DOFloat(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

Tween DOColor(Graphic* g, Color to, float duration) {
  return mg::DOColor(g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

Tween DOFillAmount(UiImage* image, float to, float duration) {
  return DOFloat(image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, to,
                 duration);
}

Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration) {
  return DOVec2(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, to,
                duration);
}

// The setter reads the current y at each step, so an X and a Y tween can run together without
// undoing each other.
Tween DOAnchorPosX(RectTransform* rt, float to, float duration) {
  return DOFloat(rt, [rt] { return rt->anchoredPosition().x; },
                 [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, duration);
}

Tween DOAnchorPosY(RectTransform* rt, float to, float duration) {
  return DOFloat(rt, [rt] { return rt->anchoredPosition().y; },
                 [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, duration);
}

Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration) {
  return DOVec2(rt, [rt] { return rt->sizeDelta(); }, [rt](Vec2 s) { rt->SetSizeDelta(s); }, to, duration);
}

}  // namespace mg
