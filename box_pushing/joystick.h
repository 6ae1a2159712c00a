#pragma once
// The on-screen stick and the arrow keys, turned into one direction value.
//
// Keys: each fixed step takes the arrow keys that went down and up (down first, in the order
// Up, Down, Left, Right) and keeps the held ones most recent first; the value is the unit
// vector of the front key, or zero. Key changes are collected per frame and handed to the
// fixed steps one frame's worth at a time, so a press and its release are never lost or
// merged when a frame runs no fixed step or several.
//
// Pointer: a press moves the ring under the finger; a drag moves the knob and gives the drag
// vector in world units (capped at maxRadius, zero inside minRadius); the end of the drag
// gives zero once and puts the ring back. A press released without a drag puts the ring back
// too, or it would stay lit wherever the player tapped.
//
// While input is not allowed (the lobby in front, a message box up) the stick fires zero once,
// forgets the held keys and ignores drags.
#include <deque>
#include <functional>
#include <vector>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/input/key_code.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class Camera;
class CanvasGroup;
}  // namespace mg

namespace mg::pushbox {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  float maxRadius = 0.6f;  // world units
  float minRadius = 0.12f;
  Ref<Transform> stickBorder;  // carries a canvas group
  Ref<Transform> stick;
  Ref<Camera> camera;

  std::function<void(Vec2 value)> onStickValueChange;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

  bool isStickMode() const { return _isStickMode; }
  Vec2 lastValue() const { return _lastValue; }
  const std::vector<KeyCode>& pressedKeys() const { return _pressedKeyCode; }

  static bool InputAllowed();

 private:
  struct KeyBatch {
    std::vector<KeyCode> downs;
    std::vector<KeyCode> ups;
  };
  void CollectKeys();
  void ApplyKeys(const KeyBatch& batch);
  void Halt();
  void Fire(Vec2 value);
  Vec3 PointerWorld(Vec2 screen) const;
  CanvasGroup* BorderGroup() const;
  void RestoreBorder();

  Vec3 _stickPos{};
  Vec3 _touchStartPos{};
  Vec3 _stickBorderInitPos{};
  std::vector<KeyCode> _pressedKeyCode;
  Vec2 _lastValue{};
  bool _isStickMode = false;
  std::deque<KeyBatch> _keyBatches;
  uint64_t _collectedFrame = ~0ull;
};

}  // namespace mg::pushbox
