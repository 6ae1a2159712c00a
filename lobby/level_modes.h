#pragma once
// The contract between the lobby's level and challenge modes and the game that plays their
// levels. The lobby opens a level's start popup when the level's resource exists; the popup
// shows what the game stored about it, and its play button hands the level to the game, which
// registered how to start one (LobbyExtensions::SetLevelGame).
#include <string>

#include "lobby/game_data.h"

namespace mg::LevelModes {

// Challenge levels are numbered 1 to kChallengeLevels; a round plays one drawn at random.
inline constexpr int kChallengeLevels = 6;
// The level the play button chose, for the game to read when its scene starts.
inline constexpr const char* kSelectedLevelKey = "selected_level";
// The challenge mode's best score, shown on its start popup.
inline constexpr const char* kChallengeBestKey = "timeLessModel_MaxScore";

// "Levels/<n>" in the level mode, "Levels/timeLessModel_<n>" in the challenge mode.
std::string LevelResource(int number, GameModel model);
bool LevelExists(int number, GameModel model);

// "level_stars_<n>": the stars earned on a level, stored by the game.
std::string StarsKey(int level);
// The stored stars read as 0 to 3; a value outside that range is logged and clamped.
int StoredStars(int level);

// Records the level and its mode and asks the game to start it; false (logged) when no game
// registered itself for the modes.
bool Play(int number, GameModel model);

}  // namespace mg::LevelModes
