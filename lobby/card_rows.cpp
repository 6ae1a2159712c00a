/*
 * Resizes a card around its centre when one of its rows is shown or hidden, and shifts the other
 * centred rows to match.
 */
#include "lobby/card_rows.h"

#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"

namespace mg::ui {
namespace {

RectTransform* AsRect(Transform* t) { return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr; }

bool FromCentre(const RectTransform* rt) { return rt->anchorMin().y == 0.5f && rt->anchorMax().y == 0.5f; }

}  // namespace

void SetRowShown(GameObject* row, bool shown, float pitch) {
  // A repeated call stops here; otherwise it would shift the rows and resize the card a second
  // time.
  if (!row || row->activeSelf() == shown) return;
  RectTransform* rowRect = AsRect(row->transform());
  RectTransform* card = rowRect ? AsRect(rowRect->parent()) : nullptr;
  if (!card) return;
  row->SetActive(shown);
  // Negative when hiding. With a pitch of 100 it is -50: rows above go down 50, rows below go up
  // 50, and the card loses 100.
  float half = (shown ? pitch : -pitch) / 2;
  float rowY = rowRect->anchoredPosition().y;
  for (int i = 0; i < card->childCount(); ++i) {
    RectTransform* child = AsRect(card->GetChild(i));
    if (!child || child == rowRect || !FromCentre(child)) continue;
    Vec2 at = child->anchoredPosition();
    at.y += at.y > rowY ? half : -half;
    child->SetAnchoredPosition(at);
  }
  Vec2 size = card->sizeDelta();
  card->SetSizeDelta({size.x, size.y + 2 * half});
}

}  // namespace mg::ui
