/*
 * Reactivates the lobby through its scene instance; without one, it logs an error and returns.
 */
#include "box_pushing/lobby_link.h"

#include "lobby/lobby_scene.h"
#include "runtime/log.h"

namespace mg::pushbox {

void ShowLobby() {
  if (!LobbyScene::Ins) {
    LogError("pushbox: no lobby to return to");
    return;
  }
  LobbyScene::Ins->SetLobbyActive(true);
}

}  // namespace mg::pushbox
