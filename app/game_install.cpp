#include "app/frontend.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/render/render_commands.h"
#include "runtime/render/render_system.h"
#include "runtime/tween/tween_system.h"

namespace mg {

void InstallGame(Engine& engine, const AppOptions&) {
  InstallTweens(engine);
  GetRenderSystem(engine);
}

void InstallScriptCommands(ScriptRunner& runner) { InstallRenderCommands(runner); }

}  // namespace mg
