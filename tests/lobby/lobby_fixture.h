#pragma once
// The whole program installed on a headless engine, started in the lobby.
#include <gtest/gtest.h>

#include "app/frontend.h"
#include "runtime/automation/script_runner.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

class LobbyTest : public EngineTest {
 protected:
  void SetUp() override { Start("none"); }
  void Start(const std::string& host) {
    AppOptions options;
    options.host = host;
    InstallGame(engine, options);
    engine.LoadScene("Lobby");
    Frames(2);
  }
  // Runs script lines against the running game; returns the exit status.
  int Script(const std::string& lines) {
    std::ostringstream out;
    ScriptRunner runner(engine, out, 60);
    InstallScriptCommands(runner);
    std::istringstream in(lines);
    int status = runner.Run(in);
    scriptOutput = out.str();
    return status;
  }
  std::string scriptOutput;
};

}  // namespace mg::test
