#include "app/frontend.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/tween/tween_system.h"

namespace mg {

void InstallGame(Engine& engine, const AppOptions&) {
  InstallTweens(engine);
}

void InstallScriptCommands(ScriptRunner&) {}

}  // namespace mg
