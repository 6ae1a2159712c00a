#pragma once
// Runs the real program headless with a script, the way outside checks do.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "util/temp_dir.h"

namespace mg::test {

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs a shell command line; its standard output and status.
inline RunResult RunCommand(const std::string& cmd) {
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The data folder is dir/data; extraArgs go after the script option.
inline RunResult RunProgram(const TempDir& dir, const std::string& script, const std::string& extraArgs = "") {
  std::filesystem::path file = dir / "script.txt";
  WriteRaw(file, script);
  return RunCommand(std::string(MINIGAMES_BINARY) + " --headless --data-dir " + (dir / "data").string() + " --script " +
                    file.string() + " " + extraArgs + " 2>&1");
}

}  // namespace mg::test
