#pragma once
// The recommendation popup ("Popups/UIMiniGameTuiJian"): each tile sends the player to
// another mini-program of the host by its id.
#include <string>

#include "lobby/popup.h"
#include "runtime/object.h"

namespace mg {

class Button;

class UIWxGameTuiJian : public Popup {
 public:
  Ref<Button> closeBtn;

  void Start() override;
  void OnClickNavigateToMini(const std::string& appid);
  void OnCloseButtonPressed();
};

}  // namespace mg
