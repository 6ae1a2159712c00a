#include "app/frontend.h"
#include "box_pushing/install_box_pushing.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "host_bridge/simulated_host.h"
#include "lobby/install_lobby.h"
#include "runtime/audio/audio_install.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/input/input_install.h"
#include "runtime/render/render_commands.h"
#include "runtime/render/render_system.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui_controls/ui_controls_install.h"

namespace mg {

void InstallGame(Engine& engine, const AppOptions& options) {
  InstallTweens(engine);
  GetRenderSystem(engine);
  InstallInput(engine);
  InstallUiControls(engine);
  InstallAudio(engine);
  InstallLobby(engine);
  InstallBoxPushing(engine);
  InstallFallingBlocks(engine);
  CreateSharedServices(options.host == "simulated" ? std::make_unique<SimulatedHost>() : nullptr);
}

void InstallScriptCommands(ScriptRunner& runner) {
  InstallRenderCommands(runner);
  InstallInputCommands(runner);
  InstallUiControlCommands(runner);
  InstallAudioCommands(runner);
  InstallLobbyScriptCommands(runner);
}

}  // namespace mg
