#pragma once
// Locks its button for LockCD seconds after each click, so a double tap cannot run a level
// change twice.
#include "runtime/component.h"
#include "runtime/object.h"

namespace mg {
class Button;
}

namespace mg::pushbox {

class ButtonLockInterval : public Component {
 public:
  float LockCD = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnClick();

 private:
  Ref<Button> _btn;
  float _cd = 0;
  int _listener = 0;
};

}  // namespace mg::pushbox
