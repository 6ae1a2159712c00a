#pragma once
// The speed-up tooltip: shown by activating its object, it hides itself after kShowTime.
#include "runtime/component.h"

namespace mg {

class ELuoSiBlockUpdateRoolTip : public Component {
 public:
  static constexpr float kShowTime = 0.8f;

  bool mIsShow = false;
  float mTimer = 0;

  void OnEnable() override { mIsShow = true; }
  void Update() override;
};

}  // namespace mg
