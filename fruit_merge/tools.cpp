/*
 * Converts a screen point to a world point, borrowing the depth of a reference object.
 */
#include "fruit_merge/tools.h"

#include "runtime/render/camera.h"
#include "runtime/transform.h"

namespace mg::PEVRA_BigWatermelon::Tools {

Vec3 ScreenPosToWorldPos(const Transform* refTran, const Camera* refCamera, Vec2 screenPos) {
  // Without a camera the pixel values are returned as they are.
  if (!refCamera) return {screenPos.x, screenPos.y, 0};
  float z = refTran ? refCamera->WorldToScreenPoint(refTran->position()).z : 0;
  return refCamera->ScreenToWorldPoint({screenPos.x, screenPos.y, z});
}

}  // namespace mg::PEVRA_BigWatermelon::Tools
