#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/data_dir.h"
#include "app/frontend.h"
#include "runtime/automation/monkey.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg {

EngineConfig MakeEngineConfig(const AppOptions& options, bool headless) {
  EngineConfig config;
  config.dataDir = ResolveDataDir(options);
  config.assetsDir = ResolveAssetsDir();
  config.seed = options.seed.value_or(options.monkeySeed.value_or(1));
  config.devMode = options.dev;
  config.headless = headless;
  config.screenSize = options.size;
  config.startDate = options.date;
  config.savingEnabled = !options.noSave;
  return config;
}

// Loads the scene the game starts in; false when --scene names none.
bool LoadStartScene(Engine& engine, const AppOptions& options) {
  std::string start = options.scene.value_or(kStartSceneName);
  if (!engine.HasScene(start)) {
    if (!options.scene) return true;  // nothing registered yet: an empty scene
    LogError("scene: no scene named \"" + start + "\"");
    return false;
  }
  engine.LoadScene(start);
  return true;
}

int CheckScriptFile(const AppOptions& options) {
  if (!options.scriptFile || *options.scriptFile == "-") return 0;
  const std::string& file = *options.scriptFile;
  // A folder opens as a stream that reads nothing, which would run an empty script and pass;
  // a FIFO would hold the start until some writer came. Only a regular file is a script.
  std::string why;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd < 0) why = std::strerror(errno);
  else if (::fstat(fd, &info) != 0) why = std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) why = "not a regular file";
  if (fd >= 0) ::close(fd);
  if (why.empty()) return 0;
  std::cout << "[script] cannot read the script file " << file << ": " << why << std::endl;
  return 2;
}

int RunScriptFile(Engine& engine, const AppOptions& options) {
  ScriptRunner runner(engine, std::cout, options.fps);
  InstallScriptCommands(runner);
  if (*options.scriptFile == "-") return runner.Run(std::cin);
  std::ifstream in(*options.scriptFile);
  if (!in) {
    std::cout << "[script] cannot read the script file " << *options.scriptFile << std::endl;
    return 2;
  }
  return runner.Run(in);
}

int RunMonkey(Engine& engine, const AppOptions& options) {
  ScriptRunner runner(engine, std::cout, options.fps);
  InstallScriptCommands(runner);
  Monkey monkey(runner, *options.monkeySeed, options.monkeyEvents);
  InstallMonkeyChecks(engine, monkey);
  // The game's own log lines would bury the report; an error line is reported by the monkey.
  SetLogToStdout(false);
  const int status = monkey.Run();
  SetLogToStdout(true);
  return status;
}

int FinishRun(Engine& engine, int status) {
  engine.Shutdown();
  if (!engine.saveHealth().unsaved()) return status;
  // A run that looked fine but kept nothing must not say so.
  LogError("data: some changes of this run could not be saved");
  return status == 0 ? 1 : status;
}

int RunHeadless(const AppOptions& options) {
  DataFolderLock lock;
  if (int status = LockDataFolder(options, lock)) return status;
  Engine engine(MakeEngineConfig(options, true));
  InstallGame(engine, options);
  if (!LoadStartScene(engine, options)) return 2;

  if (options.monkeySeed) return FinishRun(engine, RunMonkey(engine, options));
  if (!options.scriptFile) {
    // Without a script a headless run is a start-up check: one frame, then exit.
    engine.RunFrame(1.0f / static_cast<float>(options.fps));
    return FinishRun(engine, 0);
  }
  return FinishRun(engine, RunScriptFile(engine, options));
}

}  // namespace mg
