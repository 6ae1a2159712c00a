#pragma once
// Fits the falling-blocks camera to the screen so the view is always 18.4 units wide: the
// board's ten columns and the side column beside it, whatever the screen's aspect.
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class Camera;

class ELuoSiBlockMainCamera : public Component {
 public:
  static constexpr float kHalfWidth = 9.2f;

  Ref<Camera> mainCamera;

  void Awake() override;
  void Start() override;
  // A window can change size while playing; the fit follows it.
  void Update() override;

 private:
  void Fit();
  Vec2i mFittedSize{-1, -1};
};

}  // namespace mg
