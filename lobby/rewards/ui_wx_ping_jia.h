#pragma once
// The review popup ("Popups/UIWxPingJia"): sends the player to the host's review page and
// pays 1000 coins once the host reports the review done.
#include "lobby/popup.h"
#include "runtime/object.h"

namespace mg {

class Button;

class UIWxPingJia : public Popup {
 public:
  Ref<Button> closeBtn;
  Ref<Button> sureBtn;

  static constexpr int kAward = 1000;
  static constexpr float kCloseDelay = 2.0f;

  void Start() override;
  void OnEnable() override;
  void OnClickToWxCommon();
  void InvokeSetActive();
  void OnCloseButtonPressed();
};

}  // namespace mg
