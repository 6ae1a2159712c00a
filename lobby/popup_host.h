#pragma once
// A popup service that survives scene loads, for messages raised where no lobby is loaded
// (a game in a scene of its own). Its canvas draws above every scene's.
#include "lobby/base_scene.h"

namespace mg {

class PopupHost : public BaseScene {
 public:
  static PopupHost* Ins;
  static constexpr int kSortingOrder = 1000;

  // Makes the host (once) on an object of its own that survives scene loads.
  static PopupHost* Create();
  void OnDestroy() override;
};

// The popup service of the loaded scene: the lobby when it is there, else the host above.
BaseScene* CurrentPopupService();

}  // namespace mg
