#pragma once
// The tile-match scene and its wiring into the program: the scene builder, the tile template,
// the sounds, and the lobby's entry button.
namespace mg {

inline constexpr const char* kTileMatchScene = "TileMatch";

// Builds the scene's objects into the active scene (the registered builder does this).
void BuildTileMatchScene();
// Registers the tile template "TileMatch/Tile" (again is harmless).
void RegisterTileTemplate(class Engine& engine);

}  // namespace mg
