#pragma once
// The order the UI draws in: canvases by sortingOrder (ties keep creation order), and inside a
// canvas its graphics depth first in hierarchy order. A nested canvas that overrides sorting
// is drawn on its own; otherwise it belongs to its parent canvas.
#include <vector>

#include "runtime/math.h"

namespace mg {

class Canvas;
class Graphic;

struct UiDrawItem {
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;
  // Under a RectMask2D: the screen rectangle it may be drawn and hit in.
  bool clipped = false;
  Rect clip;
};

// Refreshes canvases and layouts, then lists every active, enabled graphic in draw order.
void CollectUiDrawOrder(std::vector<UiDrawItem>& out);

}  // namespace mg
