#pragma once
// The puzzle-match mode the player chose last, shared by the lobby and the kit's game.
#include <cstdint>

namespace mg {

enum class GameModel : int32_t { noneModel = 0, levelModel = 1, timeLessModel = 2, tuiBoxModel = 3 };

const char* GameModelName(GameModel model);

struct GameData {
  static GameModel gameModel;
  static bool isOpenNext;
};

}  // namespace mg
