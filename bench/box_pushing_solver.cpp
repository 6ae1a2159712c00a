// Solving the shipped box-pushing levels from scratch: the whole set per iteration, and the
// last level of each box count on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "box_pushing/solver/board.h"
#include "box_pushing_levels/level_xml.h"
#include "box_pushing/solver/solver.h"

namespace {

using namespace mg::boxlevels;

constexpr int kLevelCount = 97;

const std::vector<Board>& ShippedBoards() {
  static const std::vector<Board> boards = [] {
    std::vector<Board> loaded;
    for (int n = 1; n <= kLevelCount; ++n) {
      LevelData level;
      Board board;
      std::string error;
      if (!LoadLevelFile(std::string(BOX_PUSHING_LEVELS_DIR) + "/level" + std::to_string(n) + ".xml", level, error) ||
          !Board::Build(level, board, error)) {
        continue;
      }
      loaded.push_back(std::move(board));
    }
    return loaded;
  }();
  return boards;
}

void BM_SolveShippedSet(benchmark::State& state) {
  const std::vector<Board>& boards = ShippedBoards();
  if (boards.size() != kLevelCount) {
    state.SkipWithError("levels missing");
    return;
  }
  int64_t states = 0;
  for (auto _ : state) {
    for (const Board& board : boards) {
      Solution solution = Solve(board);
      states += solution.states;
      benchmark::DoNotOptimize(solution.pushes);
    }
  }
  state.counters["states/set"] = benchmark::Counter(static_cast<double>(states) / static_cast<double>(state.iterations()));
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedSet)->Unit(benchmark::kMillisecond);

void BM_SolveLevel(benchmark::State& state) {
  const std::vector<Board>& boards = ShippedBoards();
  const int n = static_cast<int>(state.range(0));
  if (static_cast<int>(boards.size()) < n) {
    state.SkipWithError("levels missing");
    return;
  }
  for (auto _ : state) {
    Solution solution = Solve(boards[n - 1]);
    benchmark::DoNotOptimize(solution.pushes);
  }
}
BENCHMARK(BM_SolveLevel)->Arg(5)->Arg(16)->Arg(38)->Arg(70)->Arg(97)->Unit(benchmark::kMicrosecond);

}  // namespace
