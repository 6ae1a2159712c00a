/*
 * Hooks the game into the engine and the lobby: sounds, physics layers, object templates, shared
 * UI, two scenes and a lobby button. The scenes are handed over as builder functions and are not
 * built here.
 */
#include "brick_ball/install_brick_ball.h"

#include "brick_ball/brick_ball_art.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_scene.h"
#include "brick_ball/brick_ball_templates.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/ui/common_ui_builder.h"
#include "brick_ball/ui/home_builder.h"
#include "lobby/lobby_extensions.h"
#include "runtime/engine.h"

namespace mg {

void InstallBrickBall(Engine& engine) {
  using namespace brickball;
  SoundList::Register();
  SetUpLayers();
  RegisterTemplates(engine);
  RegisterCommonUI(engine);
  engine.RegisterScene(Data::scene_play, BuildPlayScene);
  engine.RegisterScene(Data::scene_home, BuildHomeScene);
  LobbyExtensions::Instance().AddGameEntry({"brickBallBtn", "弹球消砖块",
                                            [] {
                                              // Looked up when the entry is run, not at install
                                              // time. PlayManager's route ignores repeated
                                              // requests while loading and clears idle pooled
                                              // objects; the direct load is the fallback without
                                              // it.
                                              if (PlayManager* state = PlayManager::Instance())
                                                state->LoadScene(Data::scene_home);
                                              else
                                                SceneManager::LoadScene(Data::scene_home);
                                            },
                                            art::LobbyIcon()});
}

}  // namespace mg
