#pragma once
// What a pointer handler learns about the pointer. Positions are screen space (pixels, origin
// bottom left, y up), the same as Input::mousePosition.
#include "runtime/math.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg {


// Events without a pointer (select, deselect, submit, cancel, move).
struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
};

enum class MoveDirection { None, Left, Up, Right, Down };

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
};

struct PointerEventData : BaseEventData {
  Vec2 position;
  Vec2 delta;          // since the pointer's previous event
  Vec2 pressPosition;  // where the pointer went down
  int button = 0;      // 0 left, 1 right, 2 middle
  int pointerId = -1;  // -1 the mouse, 0.. touches
  bool dragging = false;
  // Set for the up and end-drag of a press that ended without a release of its own (the
  // window lost focus, or the same pointer pressed again): a dragged thing should go back.
  bool canceled = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last click

  // The object under the pointer (a UI graphic's object, or a world object), the one entered,
  // the one that took the press and the one being dragged. Weak: they read as empty once gone.
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  // True when the object under the pointer came from the world hook rather than the UI.
  bool overWorldObject = false;

  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

}  // namespace mg
