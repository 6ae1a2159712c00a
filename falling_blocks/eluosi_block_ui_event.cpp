/*
 * Gives each event its enumerator's spelling as text.
 */
#include "falling_blocks/eluosi_block_ui_event.h"

namespace mg {

std::string_view ELuoSiBlockUIEventName(ELuoSiBlockUIEvent event) {
  switch (event) {
    case ELuoSiBlockUIEvent::ENTER_PLAY_STATE: return "ENTER_PLAY_STATE";
    case ELuoSiBlockUIEvent::GAME_PAUSE: return "GAME_PAUSE";
    case ELuoSiBlockUIEvent::GAME_OVER: return "GAME_OVER";
    case ELuoSiBlockUIEvent::CLEAR_DATA: return "CLEAR_DATA";
    case ELuoSiBlockUIEvent::CAMERA_SHAKE: return "CAMERA_SHAKE";
    case ELuoSiBlockUIEvent::REFRESH_SCORE: return "REFRESH_SCORE";
    case ELuoSiBlockUIEvent::GET_SCORE_INFO: return "GET_SCORE_INFO";
    case ELuoSiBlockUIEvent::SHOW_HINT: return "SHOW_HINT";
  }
  // Reached only by a number cast to the enum that matches no enumerator; with no default case,
  // compilers can warn about an event left out above.
  return "UNKNOWN_EVENT";
}

}  // namespace mg
