#pragma once
// The fruit-merge scene: the world (camera, box, spawn point, lines), the UI (score bar and
// game-over popup) and the driving component.
#include <algorithm>

#include "runtime/math.h"

namespace mg {
class Engine;
}

namespace mg::PEVRA_BigWatermelon {

inline constexpr const char* kFruitMergeScene = "FruitMerge";

// Where the scene puts things, in world units. The box is the same on every screen (the one a
// 9:16 phone shows edge to edge), so a game lasts as long and scores as much on any device: one
// world unit is kUnit canvas units, the camera follows the canvas's scale, and a screen of
// another shape shows more room beside the box (wider) or above and below it (taller).
struct FruitMergeLayout {
  static constexpr float kHalfWidth = 3.6f;
  static constexpr float kUnit = 150;  // canvas units per world unit: 1080 across the box
  static constexpr float kTopBar = 230;  // canvas units under the top edge for the score bar
  // The screen of the 1080 x 1920 reference canvas, the box's own shape.
  static constexpr float kReferenceHalfHeight = 1920 / kUnit / 2;
  // The waiting fruit's centre 0.9 units under the score bar, the warning line 0.85 under it,
  // the floor's top 0.7 units over the reference screen's bottom edge.
  static constexpr float spawnY = kReferenceHalfHeight - kTopBar / kUnit - 0.9f;
  static constexpr float warningY = spawnY - 0.85f;
  static constexpr float groundY = -kReferenceHalfHeight + 0.7f;
  float cameraSize = 0;  // half the visible height, for the screen asked about
  static FruitMergeLayout For(Vec2i screen);
  // A screen edge's world x, kept to the box: walls and aim stop at the box's sides.
  static float BoxEdge(float screenEdgeX) { return std::clamp(screenEdgeX, -kHalfWidth, kHalfWidth); }
};

void BuildFruitMergeScene();

}  // namespace mg::PEVRA_BigWatermelon
