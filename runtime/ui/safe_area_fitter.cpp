/*
 * Turns the screen's safe area from pixels into anchor fractions, so an area starting at x 100 on
 * a screen 1000 wide gives a left anchor of 0.1.
 */
#include "runtime/ui/safe_area_fitter.h"

#include "runtime/render/screen.h"
#include "runtime/ui/rect_transform.h"

namespace mg {

void SafeAreaFitter::Apply() {
  RectTransform* rt = GetRectTransform(this);
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  Rect a = Screen::safeArea();
  Vec2 min{Clamp01(a.x / w), Clamp01(a.y / h)};
  Vec2 max{Clamp01((a.x + a.width) / w), Clamp01((a.y + a.height) / h)};
  // LateUpdate calls this repeatedly, so each value is set only when it differs.
  if (rt->anchorMin() != min || rt->anchorMax() != max) rt->SetAnchors(min, max);
  if (rt->sizeDelta() != Vec2{0, 0}) rt->SetSizeDelta({0, 0});
  if (rt->anchoredPosition() != Vec2{0, 0}) rt->SetAnchoredPosition({0, 0});
}

}  // namespace mg
