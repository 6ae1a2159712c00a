#pragma once
// The scene component that drives the game: it wakes, starts, steps and ends the game manager.
#include "runtime/component.h"

namespace mg::PEVRA_BigWatermelon {

class GameStart : public Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HindAD();
};

}  // namespace mg::PEVRA_BigWatermelon
