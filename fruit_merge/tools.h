#pragma once
#include "runtime/math.h"

namespace mg {
class Camera;
class Transform;
}  // namespace mg

namespace mg::PEVRA_BigWatermelon::Tools {

// The world point under a screen point (pixels, origin bottom-left) at the depth of refTran.
Vec3 ScreenPosToWorldPos(const Transform* refTran, const Camera* refCamera, Vec2 screenPos);

}  // namespace mg::PEVRA_BigWatermelon::Tools
