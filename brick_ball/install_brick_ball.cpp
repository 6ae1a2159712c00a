#include "brick_ball/install_brick_ball.h"

namespace mg {

void InstallBrickBall(Engine&) {}

}  // namespace mg
