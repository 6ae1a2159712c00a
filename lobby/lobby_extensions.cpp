/*
 * Holds the one registry, created on first use, through which games and lobby meet.
 */
#include "lobby/lobby_extensions.h"

namespace mg {

LobbyExtensions& LobbyExtensions::Instance() {
  static LobbyExtensions instance;
  return instance;
}

}  // namespace mg
