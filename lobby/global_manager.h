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
  // The stored lives ("num_lives"), always 0 to kMaxLives: play never stores more, so a larger
  // count (an edited or damaged file) reads as a full stock, and one below zero or not an int
  // as none. Logged once; the stored value stays until play stores a new count.
  static int StoredLives();
};

}  // namespace mg
