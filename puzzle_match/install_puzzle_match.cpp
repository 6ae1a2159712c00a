/*
 * Registers the sounds, popups and two scenes before the lobby gets the callbacks that open them,
 * so a scene name is known by the time a button can ask for it.
 */
#include "puzzle_match/install_puzzle_match.h"

#include "lobby/lobby_extensions.h"
#include "puzzle_match/booster_popups.h"
#include "puzzle_match/game_scene_builder.h"
#include "puzzle_match/lives_ticker.h"
#include "puzzle_match/piece_art.h"
#include "puzzle_match/puzzle_match_sounds.h"
#include "puzzle_match/result_popups.h"
#include "puzzle_match/scene_transitions.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"

namespace mg {

void InstallPuzzleMatch(Engine& engine) {
  using namespace puzzlematch;
  sounds::Register();
  RegisterResultPopups(engine);
  engine.RegisterScene(kGameSceneName, BuildGameScene);
  engine.RegisterScene(kLevelSceneName, BuildLevelScene);
  LobbyExtensions& lobby = LobbyExtensions::Instance();
  RegisterBoosterPopups(engine);
  lobby.SetLevelGame({.name = "宝石消消乐",
                      .startSelectedLevel = [] { SceneManager::LoadScene(kGameSceneName); },
                      .openMap = [] { GoToScene(kLevelSceneName); },
                      .fillStartPopup = FillStartPopup});
  // A refused entry ends the setup here: the scenes, popups and level game stay registered, but no
  // lives ticker is added.
  if (!lobby.AddGameEntry({.objectName = "levelMapBtn", .label = "关卡地图", .onClick = [] { GoToScene(kLevelSceneName); },
                           .icon = art::LobbyIcon(), .subtitle = "宝石消消乐 · 选关"}))
    return;
  // The ticker is made under the root handed to the builder, so it belongs to the scene being
  // built.
  lobby.AddSceneBuilder([](Transform* root) { GameObject::Create("LivesTicker", root)->AddComponent<LivesTicker>(); });
}

}  // namespace mg
