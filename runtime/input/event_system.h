#pragma once
// Turns the frame's pointer and key events into handler calls (see event_handlers.h).
//
// Pointer: the target is the topmost UI object under the pointer (the UI raycaster decides,
// honouring raycast targets and canvas groups that block raycasts); when no UI object takes
// the pointer, the world hook may name a world object (physics registers one that overlaps
// the point through the main camera). Down goes to the nearest handler from the target up, and
// so do click (when the release is over the same handler and no drag began), begin-drag, drag
// and end-drag (to the nearest drag handler found at the press). Release order follows the
// usual engine convention: up, click, drop, end-drag. Enter and exit go to every object of the
// hierarchy between the old and the new target. The mouse hovers; a touch enters on press and
// exits on release.
//
// Keys: the selected object gets move (arrows), submit (return, space), cancel (escape) and,
// every frame, update-selected, where an input field edits its text.
#include <functional>
#include <map>
#include <vector>

#include "runtime/input/pointer_event_data.h"
#include "runtime/math.h"
#include "runtime/game_object.h"
#include "runtime/object.h"

namespace mg {

struct InputState;

class EventSystem {
 public:
  // An object under a screen point (screen space: pixels, origin bottom left), or nullptr.
  using ScreenRaycaster = std::function<GameObject*(Vec2 screenPoint)>;

  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of the current engine's input system, or nullptr.
  static EventSystem* current();

  void SetUiRaycaster(ScreenRaycaster raycaster) { uiRaycaster_ = std::move(raycaster); }
  // World objects that take the pointer when no UI object does. One hook for the process, so
  // it can be registered before or after the input system exists; it must look up what it
  // needs (the engine, the main camera) when it is called. An empty function removes it.
  static void SetWorldRaycaster(ScreenRaycaster raycaster);

  // The target for a screen point: a UI object, else a world object (overWorld tells which).
  GameObject* RaycastAt(Vec2 screenPoint, bool* overWorld = nullptr) const;
  // True when a UI object is under the given pointer (-1 the mouse, 0.. touches).
  bool IsPointerOverGameObject(int pointerId) const;
  // The same for the mouse or any touch that is down or went up this frame, so a phone's
  // finger counts as the games expect of the argument-less form.
  bool IsPointerOverGameObject() const;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* obj);
  bool alreadySelecting() const { return selecting_; }

  // Pixels the pointer must move from its press before a drag begins.
  float pixelDragThreshold = 10;

  // Called by the input system, in the order the events happened; positions in screen space.
  void PointerDown(int pointerId, int button, Vec2 position);
  void PointerMove(int pointerId, Vec2 position);
  void PointerUp(int pointerId, int button, Vec2 position);
  // Releases every pressed pointer without clicks (the window lost focus).
  void CancelAll();
  // After the frame's pointer events: navigation keys to the selected object, then its update.
  void ProcessSelection(const InputState& state);

  // The last event data of a pointer, or nullptr when it never appeared.
  const PointerEventData* GetPointerData(int pointerId) const;
  bool IsPressed(int pointerId) const;

 private:
  struct PointerRecord {
    PointerEventData data;
    bool pressed = false;
    uint64_t releasedFrame = 0;
    std::vector<Ref<GameObject>> hovered;
  };
  PointerRecord& Record(int pointerId);
  void UpdateTarget(PointerRecord& rec, Vec2 position);
  void HandleEnterExit(PointerRecord& rec, GameObject* newEnter);
  void ProcessDrag(PointerRecord& rec);
  void Release(PointerRecord& rec, bool allowClick);
  void DeselectIfSelectionChanged(GameObject* current);

  ScreenRaycaster uiRaycaster_;
  std::map<int, PointerRecord> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace mg
