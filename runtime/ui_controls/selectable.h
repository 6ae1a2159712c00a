#pragma once
// Base of the interactive controls (Button, Toggle, InputField, Slider): the interactable
// flag, the colour-tint transition on a target graphic (normal, highlighted, pressed,
// selected, disabled) and keyboard navigation between controls.
//
// A control is interactable when its own flag is set and every canvas group above it allows
// interaction. Buttons and toggles do not take the keyboard selection when pressed (so space
// or return afterwards does not press them again); code selects one with Select(), as a
// keyboard-driven dialog does, and the arrow keys then move the selection.
#include <vector>

#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // unscaled seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class Navigation { None, Automatic };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  ~Selectable() override;

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Tinted by the transition; the graphic on the same object when left empty at Awake.
  Ref<Graphic> targetGraphic;
  Navigation navigation = Navigation::Automatic;

  // interactable and allowed by every canvas group above.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Gives this control the keyboard selection.
  void Select();
  bool IsSelected() const;
  // Nearest interactable control in a direction on screen, or nullptr.
  Selectable* FindSelectable(MoveDirection dir) const;
  // Every enabled control in an active object.
  static const std::vector<Selectable*>& allSelectables();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 protected:
  // Whether a press gives this control the keyboard selection (input fields: yes).
  virtual bool SelectsOnPress() const { return false; }
  // Re-applies the transition; instant skips the fade.
  void RefreshState(bool instant);
  bool isPointerDown() const { return pointerDown_; }

 private:
  Color TargetTint(SelectionState state) const;
  void ApplyTint(float t);

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  bool lastInteractable_ = true;
  Color fadeFrom_ = Color::White();
  Color fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  float fadeLength_ = 0;
};

}  // namespace mg
