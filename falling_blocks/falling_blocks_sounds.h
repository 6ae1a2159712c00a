#pragma once
// The falling-blocks clips, registered by path and synthesised on first use.
#include <memory>
#include <string>

namespace mg {

class AudioClip;

namespace fallingblocks::sounds {

inline constexpr const char* kCursor = "FallingBlocks/cursor";
inline constexpr const char* kDrop = "FallingBlocks/drop";
inline constexpr const char* kControl = "FallingBlocks/control";
inline constexpr const char* kRotate = "FallingBlocks/rotate";
inline constexpr const char* kLineClear = "FallingBlocks/lineClear";
inline constexpr const char* kGameOver = "FallingBlocks/gameOver";
inline constexpr const char* kHold = "FallingBlocks/hold";
// The scene's own music loop of the collection's background music.
inline constexpr int kMusicIndex = 2;

// Registers every path above (again is harmless).
void Register();
std::shared_ptr<AudioClip> Load(const std::string& path);

}  // namespace fallingblocks::sounds
}  // namespace mg
