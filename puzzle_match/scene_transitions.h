#pragma once
// Leaving one of the game's scenes: the host's ads of a transition, then the load.
#include <string>

namespace mg::puzzlematch {

inline constexpr const char* kLevelSceneName = "LevelScene";
inline constexpr const char* kGameSceneName = "GameScene";
inline constexpr const char* kLobbySceneName = "Lobby";

// To "LevelScene" the host shows an interstitial first when `interstitial` is set, then the
// lobby custom ad; every transition hides the banner last.
void GoToScene(const std::string& sceneName, bool interstitial = false);

}  // namespace mg::puzzlematch
