// box_pushing_par: solves every shipped box-pushing level and writes the fewest pushes of each,
// the mark the game's level select holds a player's best against.
//
//   box_pushing_par [--levels DIR] [--out FILE]
//
// The file has one line per level, "N PUSHES", after comment lines starting with '#'.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "box_pushing/solver/board.h"
#include "box_pushing/solver/solver.h"
#include "level_xml.h"

namespace {

constexpr int kLevelCount = 97;
// Far above what any shipped level needs: a level the solver gives up on is an error here.
constexpr int kSolveStates = 4'000'000;

}  // namespace

int main(int argc, char** argv) {
  using namespace mg::boxlevels;
  std::string levelsDir = BOX_PUSHING_LEVELS_DEFAULT_DIR;
  std::string outPath = levelsDir + "/best_pushes.txt";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--levels" && i + 1 < argc) {
      levelsDir = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else {
      std::cerr << "usage: box_pushing_par [--levels DIR] [--out FILE]\n";
      return 2;
    }
  }
  std::string text = "# Fewest pushes that solve each box-pushing level, from its start (box_pushing_par).\n";
  for (int n = 1; n <= kLevelCount; ++n) {
    LevelData level;
    std::string error;
    Board board;
    if (!LoadLevelFile(levelsDir + "/level" + std::to_string(n) + ".xml", level, error) ||
        !Board::Build(level, board, error)) {
      std::cerr << "par: level " << n << ": " << error << "\n";
      return 1;
    }
    Solution solution = Solve(board, {.maxStates = kSolveStates});
    if (solution.status != SolveStatus::Solved) {
      std::cerr << "par: level " << n << ": " << StatusName(solution.status) << "\n";
      return 1;
    }
    text += std::to_string(n) + " " + std::to_string(solution.pushes) + "\n";
  }
  std::ofstream out(outPath, std::ios::trunc | std::ios::binary);
  if (!(out << text)) {
    std::cerr << "par: cannot write " << outPath << "\n";
    return 1;
  }
  std::printf("par: wrote %s\n", outPath.c_str());
  return 0;
}
