/*
 * Draws the collected UI list in order into the render system's draw list, applying canvas-group
 * alpha and mask clips per graphic and counting what was drawn.
 */
#include "runtime/ui/ui_overlay.h"

#include "runtime/game_object.h"
#include "runtime/render/draw_list.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_draw_order.h"

namespace mg {

UiOverlay& UiOverlay::Instance() {
  static UiOverlay overlay;
  return overlay;
}

void UiOverlay::DrawOverlay(DrawList& list, RenderStats& stats) {
  // Static so its storage is reused between frames; CollectUiDrawOrder clears it first.
  static std::vector<UiDrawItem> order;
  CollectUiDrawOrder(order);
  for (const UiDrawItem& item : order) {
    float alpha = CanvasGroup::Effective(item.graphic->gameObject()).alpha;
    if (alpha <= 0 || (!drawsTexts && dynamic_cast<Text*>(item.graphic))) continue;
    // Taken before Draw, so the clip touches just what this graphic adds.
    size_t firstVertex = list.vertices().size(), firstIndex = list.indices().size();
    item.graphic->Draw(list, alpha);
    if (item.clipped) list.ClipQuadsSince(firstVertex, firstIndex, item.clip);
    ++stats.graphics;
  }
}

}  // namespace mg
