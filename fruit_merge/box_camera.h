#pragma once
// Fits the fruit-merge camera to the screen: one world unit is FruitMergeLayout::kUnit canvas
// units, so the box keeps its size in the world and sits whole on any window shape, also after
// the window is resized in mid-game.
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class Camera;
}

namespace mg::PEVRA_BigWatermelon {

class BoxCamera : public Component {
 public:
  Ref<Camera> camera;

  void Start() override { Fit(); }
  void Update() override;

 private:
  void Fit();
  Vec2i mFittedSize{-1, -1};
};

}  // namespace mg::PEVRA_BigWatermelon
