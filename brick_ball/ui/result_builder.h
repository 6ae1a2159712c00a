#pragma once
// Builds the play scene's end-of-game screens: the revive popup and the result screen.
namespace mg {
class GameObject;
class Transform;
}  // namespace mg

namespace mg::brickball {

class PopupContinue;

PopupContinue* BuildPopupContinue(Transform* root);
// The result screen, inactive until a game ends.
GameObject* BuildResult(Transform* root);

}  // namespace mg::brickball
