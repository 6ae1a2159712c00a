/*
 * Names a level's resource and star key, reads its stars and hands a chosen level to the
 * registered game. The choice travels through shared state: the number in a preference, the mode
 * in GameData, both set before the game's start callback runs.
 */
#include "lobby/level_modes.h"

#include <algorithm>

#include "host_bridge/adsdk.h"
#include "lobby/file_utils.h"
#include "lobby/lobby_extensions.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::LevelModes {

std::string LevelResource(int number, GameModel model) {
  // Only timeLessModel gets the prefix; each other mode, noneModel included, uses the plain name.
  return std::string("Levels/") + (model == GameModel::timeLessModel ? "timeLessModel_" : "") + std::to_string(number);
}

bool LevelExists(int number, GameModel model) { return FileUtils::FileExists(LevelResource(number, model)); }

std::string StarsKey(int level) { return "level_stars_" + std::to_string(level); }

int StoredStars(int level) {
  const int stored = PlayerPrefs::GetInt(StarsKey(level), 0);
  const int stars = std::clamp(stored, 0, 3);
  if (stars != stored)
    LogError("lobby: " + StarsKey(level) + " holds " + std::to_string(stored) + ", read as " + std::to_string(stars));
  return stars;
}

bool Play(int number, GameModel model) {
  // The number and mode are recorded before the check for a game, so they stay changed even when
  // this returns false.
  PlayerPrefs::SetInt(kSelectedLevelKey, number);
  GameData::gameModel = model;
  const LevelGame& game = LobbyExtensions::Instance().levelGame();
  if (!game.startSelectedLevel) {
    LogError("lobby: no game plays the levels of the level and challenge modes in this program");
    return false;
  }
  // A transition of the game's scenes hides the banner.
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  game.startSelectedLevel();
  return true;
}

}  // namespace mg::LevelModes
