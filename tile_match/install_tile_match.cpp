/*
 * Sets up the tile-matching game at start-up: the sounds, the tile template and the scene are
 * registered before the lobby gets the button whose press loads that scene.
 */
#include "tile_match/install_tile_match.h"

#include "lobby/lobby_extensions.h"
#include "runtime/engine.h"
#include "tile_match/tile_match_art.h"
#include "tile_match/tile_match_scene.h"
#include "tile_match/tile_match_sounds.h"

namespace mg {

void InstallTileMatch(Engine& engine) {
  tilematch::sounds::Register();
  RegisterTileTemplate(engine);
  engine.RegisterScene(kTileMatchScene, BuildTileMatchScene);
  LobbyExtensions::Instance().AddGameEntry(
      {"tileMatchBtn", "叠叠消", [] { SceneManager::LoadScene(kTileMatchScene); }, tilematch::art::LobbyIcon()});
}

}  // namespace mg
