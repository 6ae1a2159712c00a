#pragma once
// Fits the falling-blocks camera to the screen. One board cell is layout::kUnit canvas units,
// so the world grows and shrinks with the UI canvas and the board, the next-shape card and the
// scores beside them keep their places between the title bar and the touch pad at any window
// shape (a fixed 18.4-unit-wide view pushed the board under both bars on 3:4 screens). Without
// a canvas to follow, the view is 18.4 units wide.
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class Camera;
class Canvas;

class ELuoSiBlockMainCamera : public Component {
 public:
  static constexpr float kHalfWidth = 9.2f;

  Ref<Camera> mainCamera;
  // The canvas whose scale the world follows.
  Ref<Canvas> uiCanvas;

  void Awake() override;
  void Start() override;
  // A window can change size while playing; the fit follows it.
  void Update() override;

 private:
  void Fit();
  Vec2i mFittedSize{-1, -1};
};

}  // namespace mg
