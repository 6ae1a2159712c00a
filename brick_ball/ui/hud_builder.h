#pragma once
// Builds the play scene's HUD canvas: the aim area, the top bar, the return button, the
// banners, the pause popup and the game-over panel.
namespace mg {
class Camera;
class GameObject;
class Transform;
}  // namespace mg

namespace mg::brickball {

class CtrUI;

struct HudParts {
  CtrUI* ui = nullptr;
  Transform* aimArea = nullptr;
  GameObject* gameOverUIObj = nullptr;
};

HudParts BuildHud(Camera* camera);

}  // namespace mg::brickball
