#pragma once
// The 10x10 puzzle's clips, registered by path and synthesised on first use.
namespace mg::puzzle1010::sounds {

inline constexpr const char* kAddScore = "Puzzle1010/addScore";  // a line cleared
inline constexpr const char* kEle = "Puzzle1010/ele";            // its cells cleared
inline constexpr const char* kLose = "Puzzle1010/lose";          // the revive declined
inline constexpr const char* kWin = "Puzzle1010/win";            // the game-over panel
inline constexpr const char* kPlace = "Puzzle1010/place";        // a figure settled on the board
inline constexpr const char* kRevive = "Puzzle1010/revive";      // the cross cleared by a revive
// The name the slots play when a figure is picked up, through the kit's sound player.
inline constexpr const char* kPickUp = "Button";
// The scene's loop of the collection's background music.
inline constexpr int kMusicIndex = 3;

// Registers every path above and the pick-up sound (again is harmless).
void Register();

}  // namespace mg::puzzle1010::sounds
