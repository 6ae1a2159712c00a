#pragma once
// The falling-blocks events and their names (logs say which event had no listener).
#include <string_view>

namespace mg {

enum class ELuoSiBlockUIEvent : int {
  ENTER_PLAY_STATE = 0,  // bool: start a new game first
  GAME_PAUSE = 1,
  GAME_OVER = 2,
  CLEAR_DATA = 3,        // int: a position in the view's panel list
  CAMERA_SHAKE = 4,
  REFRESH_SCORE = 5,     // int 0, ignored
  GET_SCORE_INFO = 6,    // int: the asking panel's type, ignored
  SHOW_HINT = 7,         // text
};

std::string_view ELuoSiBlockUIEventName(ELuoSiBlockUIEvent event);

}  // namespace mg
