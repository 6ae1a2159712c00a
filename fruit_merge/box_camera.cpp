/*
 * Sets the camera's orthographic size from the layout for the current screen size, at start and
 * whenever Update sees that size change.
 */
#include "fruit_merge/box_camera.h"

#include "fruit_merge/fruit_merge_scene.h"
#include "runtime/engine.h"
#include "runtime/render/camera.h"

namespace mg::PEVRA_BigWatermelon {

void BoxCamera::Fit() {
  mFittedSize = Engine::Current().screenSize();
  if (Camera* c = camera.Get()) c->orthographicSize = FruitMergeLayout::For(mFittedSize).cameraSize;
}

void BoxCamera::Update() {
  if (Engine::Current().screenSize() != mFittedSize) Fit();
}

}  // namespace mg::PEVRA_BigWatermelon
