#pragma once
// The tile-match clips, registered by path and synthesised on first use.
namespace mg::tilematch::sounds {

inline constexpr const char* kClick = "TileMatch/tileClick";
inline constexpr const char* kFly = "TileMatch/tileFly";
inline constexpr const char* kMatch = "TileMatch/tileMatch";
inline constexpr const char* kWin = "TileMatch/tileWin";
inline constexpr const char* kLose = "TileMatch/tileLose";
inline constexpr const char* kBlocked = "TileMatch/tileBlocked";  // a covered tile tapped
inline constexpr const char* kTool = "TileMatch/tileTool";        // a tool used, a revive
// The game's loop of the collection's background music.
inline constexpr int kMusicIndex = 3;

// Registers every path above (again is harmless).
void Register();

}  // namespace mg::tilematch::sounds
