#pragma once
// The tile-match scene: the board, the tray, the bars, the result panel, the toast and the
// sounds, built from code; and the tile template the board makes its tiles from.
namespace mg {

class Engine;

inline constexpr const char* kTileMatchScene = "TileMatch";

// Builds the scene's objects into the active scene (the registered builder does this).
void BuildTileMatchScene();
// Registers the tile template "TileMatch/Tile" (again is harmless).
void RegisterTileTemplate(Engine& engine);

}  // namespace mg
