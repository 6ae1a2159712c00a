/*
 * Holds the process-wide registry that games add themselves to and the lobby reads.
 */
#include "lobby/lobby_extensions.h"

namespace mg {

LobbyExtensions& LobbyExtensions::Instance() {
  static LobbyExtensions instance;
  return instance;
}

bool LobbyExtensions::AddGameEntry(LobbyGameEntry entry) {
  // The first entry under a name wins; a later one is dropped whole, callbacks included.
  if (HasEntry(entry.objectName)) return false;
  entries_.push_back(std::move(entry));
  return true;
}

bool LobbyExtensions::HasEntry(const std::string& objectName) const {
  for (const LobbyGameEntry& entry : entries_)
    if (entry.objectName == objectName) return true;
  return false;
}

// The pointer leads into entries_, so a later AddGameEntry or Clear can invalidate it.
const LobbyGameEntry* LobbyExtensions::inLobbyEntry() const {
  for (const LobbyGameEntry& entry : entries_)
    if (entry.inLobby) return &entry;
  return nullptr;
}

}  // namespace mg
