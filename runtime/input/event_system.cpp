/*
 * Keeps one record per pointer id and turns presses, moves and releases into handler calls on the
 * object found by a raycast. An event first refreshes the record's position and target, then
 * hover, press and drag steps read that record, and a release delivers the closing calls before
 * clearing it. Selection is separate state: a press may clear it, and the key step sends to
 * whatever is selected. Handlers get the record's data by reference and may change the scene or
 * the selection, so objects are read again between calls. Input events must therefore arrive in
 * the order they happened.
 */
#include "runtime/input/event_system.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_handlers.h"
#include "runtime/input/execute_events.h"
#include "runtime/input/input_event.h"
#include "runtime/input/input_state.h"
#include "runtime/input/input_system.h"

namespace mg {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// A function-local static is built on first use, so a hook can be registered during static
// initialisation, whatever order the source files are initialised in.
EventSystem::ScreenRaycaster& WorldRaycaster() {
  static EventSystem::ScreenRaycaster raycaster;
  return raycaster;
}

float UnscaledNow() {
  Engine* e = Engine::TryCurrent();
  return e ? static_cast<float>(e->time().unscaledTime) : 0.0f;
}

// Nearest object that is an ancestor of both, where an object counts as its own ancestor: for a
// panel and its child the result is the panel. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    for (Transform* u = b->transform(); u; u = u->parent())
      if (t == u) return t->gameObject();
  return nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* obj) {
  return std::any_of(list.begin(), list.end(), [obj](const Ref<GameObject>& r) { return r.Get() == obj; });
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  InputSystem* input = InputSystem::Current();
  return input ? &input->eventSystem() : nullptr;
}

void EventSystem::SetWorldRaycaster(ScreenRaycaster raycaster) { WorldRaycaster() = std::move(raycaster); }

// The output flag is cleared first so that it is defined on every return path. The screen test
// keeps the edges: on an 800 wide screen x = 800 may still hit, 801 may not.
GameObject* EventSystem::RaycastAt(Vec2 screenPoint, bool* overWorld) const {
  if (overWorld) *overWorld = false;
  // Off the screen (on the bars beside the viewport) nothing is drawn, so nothing is hit, even
  // where a backdrop reaches past the screen's edge.
  if (Engine* engine = Engine::TryCurrent()) {
    const Vec2i screen = engine->screenSize();
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > static_cast<float>(screen.x) ||
        screenPoint.y > static_cast<float>(screen.y))
      return nullptr;
  }
  if (uiRaycaster_) {
    if (GameObject* hit = uiRaycaster_(screenPoint)) return hit;
  }
  const ScreenRaycaster& world = WorldRaycaster();
  // Calling an empty std::function throws, so a missing hook has to be caught here.
  if (!world) return nullptr;
  GameObject* hit = world(screenPoint);
  if (hit && overWorld) *overWorld = true;
  return hit;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = GetPointerData(pointerId);
  // Reads the stored raycast and casts no new one, so the answer is as old as the pointer's last
  // event.
  return data && data->pointerCurrentRaycast && !data->overWorldObject;
}

bool EventSystem::IsPointerOverGameObject() const {
  Engine* engine = Engine::TryCurrent();
  uint64_t frame = engine ? engine->time().frameCount : 0;
  for (const auto& [id, rec] : pointers_) {
    // Records stay in the map after a touch lifts and still hold its last target, so old touches
    // must be filtered out here.
    bool counts = id == kMousePointerId || rec.pressed || rec.releasedFrame == frame;
    if (counts && rec.data.pointerCurrentRaycast && !rec.data.overWorldObject) return true;
  }
  return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

EventSystem::PointerRecord& EventSystem::Record(int pointerId) {
  // Creates the record on first use. References into a std::map survive insertions, so a caller's
  // record stays valid if a handler brings in another pointer id.
  PointerRecord& rec = pointers_[pointerId];
  rec.data.pointerId = pointerId;
  return rec;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  // A select or deselect handler that selects again would recurse without end.
  if (selecting_) return;
  if (selected_.Get() == obj) return;
  // While OnDeselect runs, selected_ still names the old object; while OnSelect runs it names the
  // new one. Nested calls are dropped, not queued, until the flag is cleared.
  selecting_ = true;
  BaseEventData data;
  GameObject* old = selected_.Get();
  ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = obj;
  ExecuteEvents::Execute<ISelectHandler>(obj, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* current) {
  // A press on a label inside the selected button resolves to the button and keeps the selection;
  // a press on empty space resolves to null and clears it. Nothing new is selected here.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
  if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::UpdateTarget(PointerRecord& rec, Vec2 position) {
  // The delta must be taken before the stored position is overwritten.
  rec.data.delta = position - rec.data.position;
  rec.data.position = position;
  bool overWorld = false;
  rec.data.pointerCurrentRaycast = RaycastAt(position, &overWorld);
  rec.data.overWorldObject = overWorld;
}

// Sends exits from the old target up to the common ancestor, then enters from the new target up to
// it; the ancestor itself gets neither. With A and B under one panel, moving from A to B exits A
// and enters B, while the panel stays hovered. Moving from the panel to A only enters A.
void EventSystem::HandleEnterExit(PointerRecord& rec, GameObject* newEnter) {
  PointerEventData& data = rec.data;
  GameObject* oldEnter = data.pointerEnter.Get();
  if (!newEnter || !oldEnter) {
    // With no old target, or one that has been destroyed, there is no chain to walk, so the
    // hovered list says who is still owed an exit. It is copied and cleared first, so a handler
    // that comes back here cannot change the list being walked.
    auto hovered = rec.hovered;
    rec.hovered.clear();
    for (const Ref<GameObject>& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    data.pointerEnter.Reset();
    if (!newEnter) return;
    oldEnter = nullptr;
  }
  if (oldEnter == newEnter) return;

  GameObject* commonRoot = FindCommonRoot(oldEnter, newEnter);
  if (oldEnter) {
    for (Transform* t = oldEnter->transform(); t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (g == commonRoot) break;
      ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
      std::erase_if(rec.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r; });
    }
  }
  data.pointerEnter = newEnter;
  // Gather first: an enter handler may re-parent or deactivate objects of this chain.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = newEnter->transform(); t && t->gameObject() != commonRoot; t = t->parent())
    chain.emplace_back(t->gameObject());
  for (const Ref<GameObject>& r : chain) {
    GameObject* g = r.Get();
    if (!g) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    // An object is listed once, so a later full exit reaches it once.
    if (!Contains(rec.hovered, g)) rec.hovered.emplace_back(g);
  }
}

void EventSystem::PointerDown(int pointerId, int button, Vec2 position) {
  PointerRecord& rec = Record(pointerId);
  // A second press without a release ends the first one as cancelled. This must come before the
  // fields below are set, because Release marks the data cancelled and clears the press.
  if (rec.pressed) Release(rec, false);
  PointerEventData& data = rec.data;
  UpdateTarget(rec, position);
  // UpdateTarget measured from the pointer's previous position, which for a touch may belong to an
  // earlier contact.
  data.delta = {};
  data.button = button;
  data.pressPosition = position;
  data.eligibleForClick = true;
  data.dragging = false;
  data.canceled = false;
  data.used = false;
  rec.pressed = true;

  GameObject* current = data.pointerCurrentRaycast.Get();
  HandleEnterExit(rec, current);
  // Runs before OnPointerDown, so an object that selects itself in that handler is not deselected
  // again by the same press.
  DeselectIfSelectionChanged(current);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Without a down handler the click handler becomes the pressed object, so the release has
  // something to compare with. If a child takes the down and only its parent takes clicks, the two
  // differ and no click follows.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

  float now = UnscaledNow();
  if (pressed && pressed == data.rawPointerPress.Get() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = current;
  // Chosen once per press, so the drag goes on after the pointer leaves the object.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
}

void EventSystem::PointerMove(int pointerId, Vec2 position) {
  PointerRecord& rec = Record(pointerId);
  UpdateTarget(rec, position);
  // A touch only exists while pressed; a mouse hovers.
  if (rec.pressed || pointerId == kMousePointerId) HandleEnterExit(rec, rec.data.pointerCurrentRaycast.Get());
  if (rec.pressed) ProcessDrag(rec);
}

void EventSystem::ProcessDrag(PointerRecord& rec) {
  PointerEventData& data = rec.data;
  GameObject* drag = data.pointerDrag.Get();
  // With no drag handler the press stays eligible for a click however far the pointer moves.
  if (!drag) return;
  if (!data.dragging) {
    // With a threshold of 10, a press at (100, 100) moved to (106, 107) is about 9.2 away and
    // waits; at (106, 108) it is exactly 10 and begins. OnBeginDrag and the first OnDrag then come
    // from the same move.
    if (Vec2::Distance(data.pressPosition, data.position) < pixelDragThreshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
    // A drag is never also a click, even on an object that handles both.
    data.eligibleForClick = false;
  }
  // A press on something other than the dragged object ends as the drag begins.
  GameObject* press = data.pointerPress.Get();
  if (press && press != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  if (GameObject* d = data.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, int button, Vec2 position) {
  PointerRecord& rec = Record(pointerId);
  // A release without a press only counts as a move.
  if (!rec.pressed) {
    PointerMove(pointerId, position);
    return;
  }
  if (position != rec.data.position) {
    UpdateTarget(rec, position);
    ProcessDrag(rec);
  } else {
    // The pointer did not move, but the scene may have changed since its last event, so the target
    // is looked up again.
    rec.data.delta = {};
    bool overWorld = false;
    rec.data.pointerCurrentRaycast = RaycastAt(position, &overWorld);
    rec.data.overWorldObject = overWorld;
  }
  rec.data.button = button;
  Release(rec, true);
}

// Closes a press. The fields are cleared only after the last handler, so every handler here can
// still read the press and drag objects. The up goes to the pressed object wherever the pointer is
// now, or to nobody if a drag already ended that press.
void EventSystem::Release(PointerRecord& rec, bool allowClick) {
  PointerEventData& data = rec.data;
  data.canceled = !allowClick;
  GameObject* current = data.pointerCurrentRaycast.Get();
  GameObject* press = data.pointerPress.Get();
  ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // Read again because the up handler may have changed or destroyed the pressed object.
  press = data.pointerPress.Get();
  if (allowClick && press && press == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });

  if (data.dragging && data.pointerDrag && allowClick)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
  // End-drag is sent even for a cancelled release, unlike click and drop, so a drag that began is
  // also told that it ended.
  if (data.dragging) {
    if (GameObject* drag = data.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress = nullptr;
  data.dragging = false;
  data.pointerDrag.Reset();
  rec.pressed = false;
  if (Engine* engine = Engine::TryCurrent()) rec.releasedFrame = engine->time().frameCount;

  if (data.pointerId != kMousePointerId || !allowClick) {
    HandleEnterExit(rec, nullptr);
  } else if (current != data.pointerEnter.Get()) {
    // Passing through null exits the whole hovered chain and enters the new one afresh, so shared
    // ancestors get an exit and an enter too, unlike on a move.
    HandleEnterExit(rec, nullptr);
    HandleEnterExit(rec, current);
  }
}

void EventSystem::CancelAll() {
  for (auto& [id, rec] : pointers_)
    if (rec.pressed) Release(rec, false);
}

void EventSystem::ProcessSelection(const InputState& state) {
  GameObject* selected = selected_.Get();
  if (selected && !selected->activeInHierarchy()) {
    // An inactive object receives no events, so it loses the selection without an OnDeselect call.
    SetSelectedGameObject(nullptr);
    return;
  }
  if (!selected) return;
  struct Nav { KeyCode key; MoveDirection dir; };
  static constexpr Nav kNav[] = {{KeyCode::LeftArrow, MoveDirection::Left},
                                 {KeyCode::RightArrow, MoveDirection::Right},
                                 {KeyCode::UpArrow, MoveDirection::Up},
                                 {KeyCode::DownArrow, MoveDirection::Down}};
  // The selection is read again for each delivery. If Right and Return go down in one frame and
  // OnMove selects another object, that object gets the submit.
  for (const Nav& n : kNav) {
    if (!state.down[static_cast<int>(n.key)]) continue;
    AxisEventData axis;
    axis.moveDir = n.dir;
    ExecuteEvents::Execute<IMoveHandler>(selected_.Get(), [&](IMoveHandler& h) { h.OnMove(axis); });
  }
  // Return and space in the same frame make one submit, not two.
  if (state.down[static_cast<int>(KeyCode::Return)] || state.down[static_cast<int>(KeyCode::Space)]) {
    BaseEventData data;
    ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
  }
  if (state.down[static_cast<int>(KeyCode::Escape)]) {
    BaseEventData data;
    ExecuteEvents::Execute<ICancelHandler>(selected_.Get(), [&](ICancelHandler& h) { h.OnCancel(data); });
  }
  BaseEventData data;
  ExecuteEvents::Execute<IUpdateSelectedHandler>(selected_.Get(),
                                                 [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
}

}  // namespace mg
