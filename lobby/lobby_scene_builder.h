#pragma once
namespace mg {
// Builds the lobby scene: its background and UI canvases, the lobby controller, and whatever
// the games add to it.
void BuildLobbyScene();
}  // namespace mg
