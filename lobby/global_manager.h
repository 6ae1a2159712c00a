#pragma once
// The kit's program-wide manager: writes the first-start defaults and owns the coin counter.
#include "runtime/component.h"

namespace mg {

class GlobalManager : public Component {
 public:
  static constexpr int kStartLives = 5;
  static constexpr int kStartCoins = 200;
  static constexpr int kMaxLives = 5;

  void Awake() override;
  // Stores each default that is still absent.
  static void WriteFirstStartDefaults();
};

}  // namespace mg
