#pragma once
// The tile-match clips, registered by path and synthesised on first use.
#include <memory>
#include <string>

namespace mg {

class AudioClip;

namespace tilematch::sounds {

inline constexpr const char* kClick = "TileMatch/tileClick";
inline constexpr const char* kFly = "TileMatch/tileFly";
inline constexpr const char* kMatch = "TileMatch/tileMatch";
inline constexpr const char* kWin = "TileMatch/tileWin";
inline constexpr const char* kLose = "TileMatch/tileLose";
// The game's loop of the collection's background music.
inline constexpr int kMusicIndex = 3;

// Registers every path above (again is harmless).
void Register();
std::shared_ptr<AudioClip> Load(const std::string& path);

}  // namespace tilematch::sounds
}  // namespace mg
