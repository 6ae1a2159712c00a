/*
 * Registers the brick template, the scene builder and a lobby entry that loads the scene by name.
 * The builder registers the sounds again itself, so it also works when called directly.
 */
#include "puzzle_10x10/install_puzzle_10x10.h"

#include "lobby/background_music.h"
#include "lobby/lobby_extensions.h"
#include "puzzle_10x10/puzzle_1010_art.h"
#include "puzzle_10x10/puzzle_1010_scene.h"
#include "puzzle_10x10/puzzle_1010_sounds.h"
#include "runtime/engine.h"

namespace mg {

void BuildPuzzle1010Scene() {
  puzzle1010::sounds::Register();
  puzzle1010::BuildScene();
  if (BackgroundMusic::instance) BackgroundMusic::instance->ChangeBGMAudio(puzzle1010::sounds::kMusicIndex);
}

void InstallPuzzle1010(Engine& engine) {
  puzzle1010::sounds::Register();
  // Figures and restored boards instantiate their bricks by this template name.
  engine.RegisterTemplate(kPuzzle1010BrickTemplate, puzzle1010::BuildBrick);
  engine.RegisterScene(kPuzzle1010Scene, BuildPuzzle1010Scene);
  LobbyExtensions::Instance().AddGameEntry(
      {"puzzle1010Btn", "1010方块", [] { SceneManager::LoadScene(kPuzzle1010Scene); }, puzzle1010::art::LobbyIcon()});
}

}  // namespace mg
