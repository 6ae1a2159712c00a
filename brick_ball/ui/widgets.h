#pragma once
// Small reusable pieces of the game's screens: press feedback, the vibration switch, the popup
// base and the exit popup, a spinner and a loading indicator.
#include "runtime/component.h"
#include "runtime/input/event_handlers.h"
#include "runtime/render/sprite.h"

namespace mg {
class Button;
class CanvasGroup;
class RectTransform;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class ButtonBase : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool isOtherTarget = false;
  Ref<Transform> target;
  void Awake() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
};

// How far the vibration switch's knob sits from the middle of its track, either way.
inline constexpr float kSwitchKnobTravel = 55;

// On a desktop a haptic call does nothing; the switch only keeps the player's choice.
class Switch : public Component {
 public:
  Ref<UiImage> icon;
  Sprite spriteIcon[2];  // 0: vibration off, 1: on
  Ref<RectTransform> stwitchButton;
  Ref<UiImage> imageHandle;
  Ref<UiImage> imageBg;
  void Start() override;
  void SetSwitch();
  void Click();
};

class PopupBase : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<Transform> popup;
  virtual void Open();
  virtual void Close();
};

class PopupExit : public PopupBase {
 public:
  bool isQuit = false;
  void Click_Okay();
};

class RotateObject : public Component {
 public:
  float time = 2;
  bool isRight = false;
  void OnEnable() override;
};

class LoadingAnim : public Component {
 public:
  Ref<CanvasGroup> canvasGroupLoading;
  Ref<RectTransform> loading;
  void SetLoading(bool value);
};

// Keeps a centred card clear of the wallet bar across the top of the screen: the card is
// centred in the room under the bar and shrunk when that room is shorter than the card (a 3:4
// screen has less height than a 1240-high card needs).
class FitBelowTopBar : public Component {
 public:
  float reservedTop = 0;  // canvas units from the top edge kept free
  float margin = 20;      // kept free at the bottom and under the bar
  void OnEnable() override;
  void Update() override;
};

// Press feedback on a built button.
void AddPressFeedback(Button* button);

// Shared by the overlay's indicator and LoadingAnim.
void ShowLoading(CanvasGroup* group, RectTransform* spinner, bool value);

}  // namespace mg::brickball
