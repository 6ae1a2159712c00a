#include "app/frontend.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"

namespace mg {

void InstallGame(Engine&, const AppOptions&) {}

void InstallScriptCommands(ScriptRunner&) {}

}  // namespace mg
