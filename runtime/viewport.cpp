/*
 * Computes the game area within a window and tests points against it, in window pixels.
 */
#include "runtime/viewport.h"

#include <algorithm>

namespace mg {

bool Viewport::ContainsWindowPoint(Vec2 p) const {
  return p.x >= static_cast<float>(offset.x) && p.x <= static_cast<float>(offset.x + size.x) &&
         p.y >= static_cast<float>(offset.y) && p.y <= static_cast<float>(offset.y + size.y);
}

Viewport PortraitViewport(Vec2i window) {
  Viewport v{window, {0, 0}, window};
  if (window.x <= 0 || window.y <= 0) return v;
  // Integer arithmetic: a 768x1024 window is exactly 3:4 and keeps every pixel.
  if (static_cast<long long>(window.x) * kViewportAspectHeight <= static_cast<long long>(window.y) * kViewportAspectWidth)
    return v;
  // A 1920x1080 window gives width 810 and offset 555. For a window one pixel high the division
  // yields 0, which the max raises to 1.
  int width = std::max(1, static_cast<int>(static_cast<long long>(window.y) * kViewportAspectWidth / kViewportAspectHeight));
  v.size = {width, window.y};
  v.offset = {(window.x - width) / 2, 0};
  return v;
}

}  // namespace mg
