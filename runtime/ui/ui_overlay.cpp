/*
 * Walks the UI's graphics in draw order and draws each with its canvas groups' effective alpha;
 * those at zero are neither drawn nor counted.
 */
#include "runtime/ui/ui_overlay.h"

#include "runtime/game_object.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/ui_draw_order.h"

namespace mg {

UiOverlay& UiOverlay::Instance() {
  static UiOverlay overlay;
  return overlay;
}

void UiOverlay::DrawOverlay(DrawList& list, RenderStats& stats) {
  // Static, so the vector's storage is reused between calls.
  static std::vector<UiDrawItem> order;
  CollectUiDrawOrder(order);
  for (const UiDrawItem& item : order) {
    float alpha = CanvasGroup::Effective(item.graphic->gameObject()).alpha;
    if (alpha <= 0) continue;
    item.graphic->Draw(list, alpha);
    ++stats.graphics;
  }
}

}  // namespace mg
