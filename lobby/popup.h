#pragma once
// Base of every popup: a UI panel made from a template under "Popups/", opened and closed
// through its scene's popup service (BaseScene), with a short opening and closing animation.
#include <functional>

#include "runtime/component.h"

namespace mg {

class BaseScene;

class GameObject;
class Transform;

// Grows t into place the way a popup opens: from 0.85 to its full size, OutBack, on unscaled
// time so a panel over a paused game still opens. Panels that are not popups open this way too.
void GrowIn(Transform* t);
// A panel made like a popup (a shade with its "Card" child) comes up the same way: the card
// grows into place. Null or a panel without a card: nothing happens.
void GrowInCard(GameObject* panel);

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
