#pragma once
// SDL key codes to ours; only the window's event translation needs it.
#include <cstdint>

#include "runtime/input/key_code.h"

namespace mg {

// KeyCode::None for keys the runtime does not name.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode);

}  // namespace mg
