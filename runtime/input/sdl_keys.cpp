/*
 * Maps SDL key codes to KeyCode, by arithmetic for letters and digits and by a table for the rest.
 */
#include "runtime/input/sdl_keys.h"

#include <SDL.h>

namespace mg {

KeyCode KeyCodeFromSdl(int32_t sdlKeycode) {
  // Both enums list the letters in order, so the distance carries over: SDLK_c is 2 past SDLK_a,
  // and 97 + 2 is KeyCode::C.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKeycode - SDLK_a));
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKeycode - SDLK_0));
  switch (sdlKeycode) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    // Both enter keys give Return, so games test one code.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    // HandleSdlEvent drops keys that map to None.
    default: return KeyCode::None;
  }
}

}  // namespace mg
