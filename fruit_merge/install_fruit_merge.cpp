/*
 * Registers the game's resources and its scene builder with the engine, then adds the lobby entry
 * whose action loads that scene by the same name.
 */
#include "fruit_merge/install_fruit_merge.h"

#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/fruit_templates.h"
#include "lobby/lobby_extensions.h"
#include "runtime/engine.h"

namespace mg {

void InstallFruitMerge(Engine& engine) {
  using namespace PEVRA_BigWatermelon;
  RegisterFruitMergeResources(engine);
  engine.RegisterScene(kFruitMergeScene, BuildFruitMergeScene);
  LobbyExtensions::Instance().AddGameEntry(
      {"fruitMergeBtn", "合成大西瓜", [] { SceneManager::LoadScene(kFruitMergeScene); }, LobbyIcon()});
}

}  // namespace mg
