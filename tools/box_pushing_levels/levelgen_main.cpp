// box_pushing_levelgen: writes assets/Levels/level1.xml .. level97.xml and the solutions file.
//
//   box_pushing_levelgen [--seed N] [--levels DIR] [--solutions FILE] [--threads N] [--draw]
//
// Solutions are written one line per level, "N MOVES", moves as U D L R (U is row + 1, up on
// screen).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "level_generator.h"
#include "level_xml.h"

namespace {

// Used when --seed is absent, so plain runs repeat the same set; changing it replaces the
// generated levels.
constexpr uint64_t kDefaultSeed = 20240617;

// Returns 2, which sets a bad command line apart from the 1 that main returns for failed
// generation or writing.
int Usage() {
  std::cerr << "usage: box_pushing_levelgen [--seed N] [--levels DIR] [--solutions FILE] [--threads N] [--draw]\n";
  return 2;
}

}  // namespace

// Generates the complete set before opening any output, so a failed generation leaves existing
// level and solution files untouched. Progress and errors go to stderr, which keeps the table on
// stdout usable by itself.
int main(int argc, char** argv) {
  using namespace mg::boxlevels;
  uint64_t seed = kDefaultSeed;
  std::string levelsDir = BOX_PUSHING_LEVELS_DEFAULT_DIR;
  std::string solutionsPath = BOX_PUSHING_SOLUTIONS_DEFAULT_PATH;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  bool draw = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option that needs a value but comes last matches no branch and ends in Usage.
    bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--levels" && hasValue) {
      levelsDir = argv[++i];
    } else if (arg == "--solutions" && hasValue) {
      solutionsPath = argv[++i];
    } else if (arg == "--threads" && hasValue) {
      // Text that is not a number gives 0, which LevelGenerator raises to 1. The same covers
      // hardware_concurrency returning 0 when the count is unknown.
      threads = std::atoi(argv[++i]);
    } else if (arg == "--draw") {
      draw = true;
    } else {
      return Usage();
    }
  }

  LevelGenerator generator(seed, threads);
  std::vector<GeneratedLevel> levels =
      generator.Generate(DefaultBands(), [](const std::string& line) { std::cerr << "levelgen: " << line << "\n"; });
  if (levels.empty()) {
    std::cerr << "levelgen: generation failed\n";
    return 1;
  }
  std::error_code ec;
  // The error code keeps this from throwing; if the folder is still missing, SaveLevelFile reports
  // it for the first level.
  std::filesystem::create_directories(levelsDir, ec);
  std::ofstream solutions(solutionsPath, std::ios::trunc);
  if (!solutions) {
    std::cerr << "levelgen: cannot write " << solutionsPath << "\n";
    return 1;
  }
  std::printf("level boxes pushes lines changes moves states score\n");
  for (const GeneratedLevel& g : levels) {
    std::string error;
    std::string path = levelsDir + "/level" + std::to_string(g.number) + ".xml";
    // Stops at the first failed file; levels written before it stay on disk.
    if (!SaveLevelFile(path, g.level, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    // Follows the save, so a solution line is written only for a level whose file was written.
    solutions << g.number << ' ' << g.solution.moves << '\n';
    std::printf("%5d %5zu %6d %5d %7d %5zu %6d %5.0f\n", g.number, g.level.boxes.size(), g.solution.pushes,
                g.solution.boxLines, g.solution.boxChanges, g.solution.moves.size(), g.solution.states, g.score);
    if (draw) std::printf("%s\n", DrawLevel(g.level).c_str());
  }
  return 0;
}
