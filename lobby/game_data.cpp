/*
 * Keeps the chosen mode and the reopen request in statics, so both outlive a scene load.
 */
#include "lobby/game_data.h"

namespace mg {

GameModel GameData::gameModel = GameModel::noneModel;
bool GameData::isOpenNext = false;

const char* GameModelName(GameModel model) {
  switch (model) {
    case GameModel::noneModel: return "noneModel";
    case GameModel::levelModel: return "levelModel";
    case GameModel::timeLessModel: return "timeLessModel";
    case GameModel::tuiBoxModel: return "tuiBoxModel";
  }
  // Reached only by a value outside the enum, for example one cast from an int.
  return "noneModel";
}

}  // namespace mg
