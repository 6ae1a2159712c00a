#pragma once
// The UI's picture element: a sprite (or a plain rectangle without one) tinted by color, drawn
// simple (stretched to the rect), sliced (nine-slice borders kept unscaled) or filled (a part
// of it shown by fillAmount, for progress bars and radial timers).
#include "runtime/render/sprite.h"
#include "runtime/ui/graphic.h"

namespace mg {

class UiImage : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
  // 2 top, 3 left (where the sweep starts).
  enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // clamped to 0..1 when drawn
  bool preserveAspect = false;
  // Sliced: scales the borders on screen (1 = one source pixel per canvas unit).
  float pixelsPerUnitMultiplier = 1;

  // Sizes the rect to the sprite's pixel size.
  void SetNativeSize();

  void Draw(DrawList& out, float alpha) override;
};

}  // namespace mg
