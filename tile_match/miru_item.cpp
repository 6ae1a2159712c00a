#include "tile_match/miru_item.h"

#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"
#include "tile_match/miru_map.h"
#include "tile_match/miru_ui_manager.h"
#include "tile_match/rules/miru_board_rules.h"

namespace mg {

void MIRUItem::Start() {
  if (bound_) return;
  Button* button = GetComponent<Button>();
  if (!button) return;
  bound_ = true;
  Ref<MIRUItem> self(this);
  button->onClick.AddListener([self] {
    if (MIRUItem* item = self.Get()) item->OnClickItem();
  });
}

void MIRUItem::Init(int col, int row, int layerIndex, MiruType type) {
  x = col;
  y = row;
  layer = layerIndex;
  itemType = type;
  if (auto* image = GetComponent<UiImage>()) image->sprite = itemSprites[static_cast<size_t>(type) % itemSprites.size()];
  UpdateBtnInteract();
}

void MIRUItem::UpdateBtnInteract() {
  if (taken_) return;
  if (Button* button = GetComponent<Button>()) button->interactable = IsElementCovered();
}

bool MIRUItem::IsElementCovered() const {
  MIRUMap* map = MIRUMap::Ins;
  return !map || IsTileFree(map->mapArray, layer, x, y);
}

void MIRUItem::OnClickItem() {
  if (taken_ && !held_) return;
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->PlayClick();
  MIRUMap* map = MIRUMap::Ins;
  if (!map || !map->isCanClick) return;
  if (held_) {
    map->ReturnFromHold(this);
    return;
  }
  // The button already refuses covered tiles; this keeps a stray call from taking one.
  if (!IsElementCovered()) return;
  int cell = 0;
  if (layer >= 0 && layer < static_cast<int>(map->mapArray.size())) {
    MiruGrid& grid = map->mapArray[static_cast<size_t>(layer)];
    cell = grid.At(x, y);
    grid.Set(x, y, 0);
  }
  map->NoteTaken(this, cell);
  TakeOffBoard();
  map->UpdateItemInteract();
  map->FlyToTray(this);
}

void MIRUItem::OnPointerClick(PointerEventData&) {
  // IsElementCovered answers "free": a free tile's tap belongs to its button.
  if (taken_ || IsElementCovered()) return;
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->PlayBlocked();
  // One shake at a time: a second one started mid-way would leave the tile off its cell.
  if (IsTweening(transform())) return;
  DOShakePosition(transform(), 0.25f, {10, 0, 0}, 20);
}

void MIRUItem::MoveToTarget(int index) {
  MIRUMap* map = MIRUMap::Ins;
  if (!map) return;
  DOMove(transform(), map->SlotPosition(index), kCloseUpSeconds);
}

void MIRUItem::TakeOffBoard() {
  bool fromBoard = !taken_;
  taken_ = true;
  // The tile keeps its button but does not answer while it flies or rests in the tray, and
  // lets touches through to the tray; it keeps its full colour, as a free tile has.
  if (Button* button = GetComponent<Button>()) {
    if (fromBoard) coveredColor_ = button->colors.disabledColor;
    button->colors.disabledColor = button->colors.normalColor;
    button->interactable = false;
  }
  if (auto* image = GetComponent<UiImage>()) image->raycastTarget = false;
}

void MIRUItem::Hold() {
  held_ = true;
  if (Button* button = GetComponent<Button>()) button->interactable = true;
  if (auto* image = GetComponent<UiImage>()) image->raycastTarget = true;
}

void MIRUItem::LeaveHold() {
  held_ = false;
  TakeOffBoard();
}

void MIRUItem::RestoreTaken(bool held) {
  TakeOffBoard();
  if (held) Hold();
}

void MIRUItem::ReturnToBoard() {
  taken_ = false;
  held_ = false;
  if (Button* button = GetComponent<Button>()) button->colors.disabledColor = coveredColor_;
  if (auto* image = GetComponent<UiImage>()) image->raycastTarget = true;
  UpdateBtnInteract();
}

}  // namespace mg
