/*
 * Turns pointer, selection and interactable changes into a single visual state and fades the
 * target graphic's tint towards that state's colour. The event handlers only set flags and call
 * RefreshState, which picks the state and sets up the fade; Update then advances it. Enabled
 * controls sit in one shared registry, which FindSelectable scans to move the selection. A
 * subclass that overrides OnEnable, OnDisable or Update has to call the version here, or
 * registration and fading stop working.
 */
#include "runtime/ui_controls/selectable.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/event_system.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_transform.h"

namespace mg {
namespace {

// A function-local static is built on first use, so it exists however early the first control
// registers.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> all;
  return all;
}

// Each channel, alpha included, is capped at 1: with a multiplier of 1.5, 0.78 becomes 1 and an
// alpha of 0.5 becomes 0.75.
Color Scaled(Color c, float m) {
  return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

bool CentreOf(const Component* c, Vec2& out) {
  RectTransform* rt = GetRectTransform(c);
  if (!rt) return false;
  out = rt->WorldRect().Center();
  return true;
}

// Up is positive y, matching the world rects. Any other direction gives a zero vector, which
// FindSelectable answers with nullptr.
Vec2 DirectionOf(MoveDirection dir) {
  switch (dir) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    default: return {};
  }
}

}  // namespace

// This is the live registry, not a copy: enabling, disabling or destroying a control while looping
// over it invalidates the loop.
const std::vector<Selectable*>& Selectable::allSelectables() { return Registry(); }

// A control that never got its OnDisable (its engine went away mid-build) must not linger.
Selectable::~Selectable() { std::erase(Registry(), this); }

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::Effective(gameObject()).interactable;
}

// The order of the tests is the priority. A held press that slides off the control stops showing
// as Pressed, and shows it again when the pointer returns, because pointerDown_ stays set until
// release.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// A request made while a selection change is under way is dropped, not queued.
void Selectable::Select() {
  EventSystem* events = EventSystem::current();
  if (!events || events->alreadySelecting()) return;
  events->SetSelectedGameObject(gameObject());
}

// Asks the event system, which owns the selection; hasSelection_ is only the copy used for
// choosing the state.
bool Selectable::IsSelected() const {
  EventSystem* events = EventSystem::current();
  return events && events->currentSelectedGameObject() == gameObject();
}

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
  Vec2 from;
  Vec2 d = DirectionOf(dir);
  if (!CentreOf(this, from) || d.SqrLength() == 0) return nullptr;
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : Registry()) {
    if (s == this || s->navigation == Navigation::None || !s->IsInteractable()) continue;
    Vec2 to;
    if (!CentreOf(s, to)) continue;
    Vec2 v = to - from;
    float along = Vec2::Dot(d, v);
    // Drops what lies beside or behind. It also drops a control with the same centre, which would
    // make the division below a division by zero.
    if (along <= 0) continue;
    // Favour what is straight ahead and near: the projection over the squared distance.
    float score = along / v.SqrLength();
    // Of two controls 100 away, one straight ahead scores 100/10000 = 0.01 and one at 60 ahead and
    // 80 aside scores 0.006, so the first wins. On a tie the one registered earlier stays.
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // The search keeps a repeated enable from registering the control twice.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  // Primed here so that the first Update does not see a change and start a needless fade.
  lastInteractable_ = IsInteractable();
  hasSelection_ = IsSelected();
  RefreshState(true);
}

// Clears the local flags but leaves the event system's selection alone; OnEnable reads that back
// through IsSelected. The tint returns to white because no Update will carry on a fade.
void Selectable::OnDisable() {
  std::erase(Registry(), this);
  pointerDown_ = false;
  pointerInside_ = false;
  hasSelection_ = false;
  shownState_ = SelectionState::Normal;
  fadeLength_ = 0;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->tint = Color::White();
}

// interactable is a plain field and group settings change elsewhere, so neither calls back here;
// comparing each frame is how such a change gets noticed.
void Selectable::Update() {
  bool now = IsInteractable();
  if (now != lastInteractable_) {
    lastInteractable_ = now;
    RefreshState(false);
  }
  if (fadeLength_ <= 0) return;
  fadeElapsed_ += Time::unscaledDeltaTime();
  // With a fade of 0.1 and frames of 0.04 seconds, t runs 0.4, 0.8, then 1 after capping, and the
  // next line ends the fade.
  ApplyTint(std::min(fadeElapsed_ / fadeLength_, 1.0f));
  if (fadeElapsed_ >= fadeLength_) fadeLength_ = 0;
}

Color Selectable::TargetTint(SelectionState state) const {
  switch (state) {
    case SelectionState::Highlighted: return Scaled(colors.highlightedColor, colors.colorMultiplier);
    case SelectionState::Pressed: return Scaled(colors.pressedColor, colors.colorMultiplier);
    case SelectionState::Selected: return Scaled(colors.selectedColor, colors.colorMultiplier);
    case SelectionState::Disabled: return Scaled(colors.disabledColor, colors.colorMultiplier);
    case SelectionState::Normal: break;
  }
  return Scaled(colors.normalColor, colors.colorMultiplier);
}

void Selectable::ApplyTint(float t) {
  if (Graphic* g = targetGraphic.Get()) g->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Selectable::RefreshState(bool instant) {
  shownState_ = currentSelectionState();
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // Starting from the tint on show, not from the old state's colour, lets an interrupted fade turn
  // round without a jump.
  fadeFrom_ = g->tint;
  fadeTo_ = TargetTint(shownState_);
  fadeElapsed_ = 0;
  if (instant || colors.fadeDuration <= 0) {
    fadeLength_ = 0;
    ApplyTint(1);
    return;
  }
  fadeLength_ = colors.fadeDuration;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  if (IsInteractable() && SelectsOnPress() && navigation != Navigation::None) Select();
  // Set even when the control is not interactable; Disabled outranks Pressed, so the press shows
  // only if the control becomes interactable while held.
  pointerDown_ = true;
  RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != 0) return;
  pointerDown_ = false;
  RefreshState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  RefreshState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  RefreshState(false);
}

// The event is marked used only when a neighbour is found. Navigation None works both ways: such a
// control does not pass the selection on, and FindSelectable does not offer it as a target.
void Selectable::OnMove(AxisEventData& eventData) {
  if (navigation == Navigation::None) return;
  if (Selectable* next = FindSelectable(eventData.moveDir)) {
    eventData.Use();
    next->Select();
  }
}

}  // namespace mg
