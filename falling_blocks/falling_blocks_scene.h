#pragma once
// The falling-blocks scene and its wiring into the program: the scene builder, the shape
// templates, the sounds, and the lobby's entry button.
namespace mg {

class Engine;

inline constexpr const char* kFallingBlocksScene = "FallingBlocks";
inline constexpr const char* kLobbyScene = "Lobby";

// Registers the scene "FallingBlocks", the shape templates "FallingBlocks/Shapes/<name>", the
// game's clips and the lobby entry "fallingBlocksBtn". Safe to call more than once.
void InstallFallingBlocks(Engine& engine);

// Builds the scene's objects into the active scene (the registered builder does this).
void BuildFallingBlocksScene();

// Keeps the game under way, ends the recording and loads the lobby.
void ReturnToLobby();

}  // namespace mg
