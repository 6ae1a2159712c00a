#pragma once
// The games are laid out for portrait phones. A window wider than 3:4 (a landscape or square
// desktop window, a tablet on its side) shows the game in a centred 3:4 viewport with quiet bars
// at the sides; narrower windows are used whole. The engine's screen is the viewport: cameras,
// canvases and pointer events see only it, while the window (and scripts' pointer coordinates,
// and screenshots) keep the whole window's pixels.
#include "runtime/math.h"

namespace mg {

// The widest shape the game area takes, width : height.
inline constexpr int kViewportAspectWidth = 3;
inline constexpr int kViewportAspectHeight = 4;

struct Viewport {
  Vec2i window;  // the whole window, pixels
  Vec2i offset;  // top-left corner of the game area in the window, pixels
  Vec2i size;    // the game area (the engine's screen), pixels
  constexpr bool operator==(const Viewport&) const = default;
  // Whether a window point (top-left origin) lies in the game area.
  bool ContainsWindowPoint(Vec2 topLeft) const;
};

Viewport PortraitViewport(Vec2i window);

}  // namespace mg
