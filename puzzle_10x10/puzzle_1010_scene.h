#pragma once
// The 10x10 puzzle's scene: one canvas with the score bar, the board, the tray of figure
// slots and the revive and game-over panels. Canvas units of the 1080-wide reference screen.
namespace mg {

class GameObject;
class Transform;

namespace puzzle1010 {

inline constexpr const char* kCanvasName = "Puzzle1010Canvas";
inline constexpr int kSlotCount = 3;

void BuildScene();
// The brick template: a coloured cell with its clearing flash and score text.
GameObject* BuildBrick(Transform* parent);
// Hides the ads and the panels and goes back to the lobby.
void ReturnToLobby();

}  // namespace puzzle1010
}  // namespace mg
