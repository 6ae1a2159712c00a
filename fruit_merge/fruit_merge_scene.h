#pragma once
// The fruit-merge scene: the world (camera, box, spawn point, lines), the UI (score bar and
// game-over popup) and the driving component.
#include "runtime/math.h"

namespace mg {
class Engine;
}

namespace mg::PEVRA_BigWatermelon {

inline constexpr const char* kFruitMergeScene = "FruitMerge";

// Where the scene puts things for a screen of the given size, in world units. The camera
// shows the box's full width on every screen; taller screens get a taller box.
struct FruitMergeLayout {
  static constexpr float kHalfWidth = 3.6f;
  float cameraSize = 0;  // half the visible height
  float spawnY = 0;
  float warningY = 0;
  float groundY = 0;     // top of the floor
  static FruitMergeLayout For(Vec2i screen);
};

void BuildFruitMergeScene();

}  // namespace mg::PEVRA_BigWatermelon
