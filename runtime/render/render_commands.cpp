#include "runtime/render/render_commands.h"

#include "runtime/automation/script_runner.h"
#include "runtime/render/render_system.h"

namespace mg {

void InstallRenderCommands(ScriptRunner& runner) {
  runner.AddCommand("screenshot", [](ScriptRunner& r, const ScriptLine& line) {
    // The rest of the line names the file, spaces kept; or one quoted name.
    std::string file = line.rest.starts_with("\"") && line.args.size() == 1 ? line.args[0] : line.rest;
    while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
    if (file.empty()) return ScriptOutcome::Error("screenshot needs a file name (screenshot FILE.png)");
    if (!GetRenderSystem(r.engine()).SaveScreenshot(file))
      return ScriptOutcome::Error("screenshot could not write " + file);
    r.Print("screenshot " + file);
    return ScriptOutcome::Ok();
  });
}

}  // namespace mg
