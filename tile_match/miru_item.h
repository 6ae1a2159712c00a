#pragma once
// One tile: its colour, its cell and layer, and what a click does with it. A tile that has
// been taken (flying or resting in the tray) never answers a click again, although it keeps
// its button: a second answer would add it to the tray twice.
#include <array>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/render/sprite.h"
#include "tile_match/rules/miru_type.h"

namespace mg {

class Transform;

class MIRUItem : public Component, public IPointerClickHandler {
 public:
  static constexpr float kFlySeconds = 0.3f;
  static constexpr float kCloseUpSeconds = 0.1f;

  MiruType itemType = MiruType::red;
  std::array<Sprite, kMiruTypeCount> itemSprites{};  // set by the template
  Ref<Transform> targetTrans;  // the tray; its children are the slots
  int x = 0;
  int y = 0;
  int layer = 0;

  void Start() override;

  void Init(int x, int y, int layer, MiruType type);
  void UpdateBtnInteract();
  // True when the tile may be clicked: no tile lies diagonally next to it in the layer above.
  bool IsElementCovered() const;

  void OnClickItem();
  // A tap on a covered tile (its button does not answer): a thud and a shake say "not yet".
  void OnPointerClick(PointerEventData& eventData) override;
  void MoveToTarget(int index);
  // Taken from the board: flying to the tray, in it or in the holding row.
  bool taken() const { return taken_; }
  bool held() const { return held_; }
  // Moved out to the holding row: it answers a click again, to fly back into the tray.
  void Hold();
  void LeaveHold();
  // Put back on its cell by the undo: a board tile again.
  void ReturnToBoard();
  // A kept stage comes back with this tile already taken: in the tray, or held.
  void RestoreTaken(bool held);

 private:
  void TakeOffBoard();

  bool taken_ = false;
  bool held_ = false;
  bool bound_ = false;
  Color coveredColor_{};
};

}  // namespace mg
