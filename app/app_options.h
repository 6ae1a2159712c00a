#pragma once
// The command line of `minigames` (a contract: tests and outside checks rely on it).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/math.h"

namespace mg {

struct AppOptions {
  bool headless = false;
  std::optional<std::string> scriptFile;  // "-" for standard input
  std::optional<std::filesystem::path> dataDir;
  std::optional<uint64_t> seed;
  bool dev = false;
  Vec2i size{540, 960};
  std::optional<std::string> scene;
  std::optional<LocalDateTime> date;
  int fps = 60;
  std::string host = "none";  // "none" or "simulated"
  bool noSave = false;        // read the data folder, never write it (and take no lock)
  // --monkey SEED,EVENTS: seeded random play with invariant checks instead of a script.
  std::optional<uint64_t> monkeySeed;
  int monkeyEvents = 0;
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and fills error.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppUsage();

}  // namespace mg
