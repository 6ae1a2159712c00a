#pragma once
// Base of every popup: a UI panel made from a template under "Popups/", opened and closed
// through its scene's popup service (BaseScene), with a short opening and closing animation.
#include <functional>

#include "runtime/component.h"

namespace mg {

class BaseScene;

class Popup : public Component {
 public:
  BaseScene* parentScene = nullptr;  // set by OpenPopup; the scene outlives its popups
  std::function<void()> onOpen;
  std::function<void()> onClose;

  void Start() override;
  // Fires onClose, hands the popup stack back to the scene, plays the closing animation and
  // destroys the popup 0.5 s later.
  virtual void Close();
  bool isClosing() const { return closing_; }

 private:
  bool closing_ = false;
};

}  // namespace mg
