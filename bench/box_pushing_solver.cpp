// Solving the shipped box-pushing levels from scratch: the whole set per iteration, the last
// level of each box count on its own, and the game's hint from many positions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "box_pushing/push_box_hint.h"

#include "box_pushing/solver/board.h"
#include "box_pushing_levels/level_xml.h"
#include "box_pushing/solver/solver.h"

namespace {

using namespace mg::boxlevels;

// Times the solver and the hint search over the same numbered level files by two separate routes.
// The two solver benchmarks share the boards that ShippedBoards parses once and keeps, so file
// reading stays out of their loops. The hint benchmark reads each file itself into a LevelModel,
// plays random moves on a copy of its units and times just the FindPushHint call. Missing levels
// end a benchmark with an error rather than with figures from a smaller set.
constexpr int kLevelCount = 97;

// The boards are built on the first call and then shared by reference for the life of the process.
// A level that fails to load or build is left out of the vector, so callers must check the size
// before they index or average.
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
  // The count must match exactly, since states/set and the time per iteration would mean something
  // else for a partial set.
  if (boards.size() != kLevelCount) {
    state.SkipWithError("levels missing");
    return;
  }
  int64_t states = 0;
  for (auto _ : state) {
    for (const Board& board : boards) {
      Solution solution = Solve(board);
      states += solution.states;
      // Keeps the result observable, so the compiler can't drop a solve whose answer nobody reads.
      benchmark::DoNotOptimize(solution.pushes);
    }
  }
  state.counters["states/set"] = benchmark::Counter(static_cast<double>(states) / static_cast<double>(state.iterations()));
  // kIsRate makes the library divide the total by the elapsed time, while states/set above is a
  // plain average per iteration.
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedSet)->Unit(benchmark::kMillisecond);

void BM_SolveLevel(benchmark::State& state) {
  const std::vector<Board>& boards = ShippedBoards();
  const int n = static_cast<int>(state.range(0));
  // Levels count from 1 and the vector from 0: Arg(5) needs at least five boards and solves
  // boards[4].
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

// The hint button's answer from every shipped level's start and from random positions reached
// by legal moves: its worst time must stay well inside what a player waits for (200 ms).
void BM_HintWorstCase(benchmark::State& state) {
  using namespace mg::pushbox;
  // The fixed seed gives the same walks on each run, so worst times can be compared between
  // builds.
  std::mt19937 rng(7);
  double worstMs = 0, totalMs = 0;
  int answered = 0, tooHard = 0, unsolvable = 0, worstLevel = 0;
  for (auto _ : state) {
    for (int n = 1; n <= kLevelCount; ++n) {
      std::ifstream in(std::string(BOX_PUSHING_LEVELS_DIR) + "/level" + std::to_string(n) + ".xml");
      std::stringstream text;
      text << in.rdbuf();
      LevelModel level(n, text.str());
      if (!level.ok()) {
        state.SkipWithError("levels missing");
        return;
      }
      std::vector<UnitView> start;
      for (const AUnitVO& b : level.boxes) start.push_back({EUnitType::BOX, {b.x, b.y}, {b.x, b.y}, false});
      // Roles go in after the boxes, so units.back() below is a role and the box entries sit at
      // the front.
      for (const AUnitVO& r : level.roles) start.push_back({EUnitType::ROLE, {r.x, r.y}, {r.x, r.y}, false});
      // The start, then positions after random walks of growing length.
      for (int sample = 0; sample < 5; ++sample) {
        std::vector<UnitView> units = start;
        // The samples try 0, 15, 30, 45 and 60 moves. A blocked move still uses up its turn, so
        // the real walk may be shorter.
        for (int move = 0; move < sample * 15; ++move) {
          UnitView& role = units.back();
          EDir dir = static_cast<EDir>(rng() % 4);
          MoveDecision d = DecideMove(level, units, role.tile, dir);
          if (!d.allowed()) continue;
          mg::Vec2i step = DirStep(dir);
          if (d.verdict == MoveVerdict::Push) {
            mg::Vec2i& box = units[static_cast<size_t>(d.boxIdx)].tile;
            box = {box.x + step.x, box.y + step.y};
            // Both tiles of a pushed box move together, so the box looks at rest to the next
            // decision and to the hint.
            units[static_cast<size_t>(d.boxIdx)].toTile = box;
          }
          role.tile = {role.tile.x + step.x, role.tile.y + step.y};
        }
        // Just the search lies between the two clock reads; parsing and walking are left out of ms
        // but not of the library's own time.
        auto begin = std::chrono::steady_clock::now();
        PushHint hint = FindPushHint(level, units);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        benchmark::DoNotOptimize(hint.box);
        ++answered;
        totalMs += ms;
        if (hint.kind == PushHint::Kind::TooHard) ++tooHard;
        if (hint.kind == PushHint::Kind::NoSolution) ++unsolvable;
        if (ms > worstMs) {
          worstMs = ms;
          worstLevel = n;
        }
      }
    }
  }
  state.counters["positions"] = answered;
  state.counters["worst_ms"] = worstMs;
  state.counters["mean_ms"] = answered ? totalMs / answered : 0;
  state.counters["too_hard"] = tooHard;
  state.counters["no_solution"] = unsolvable;
  std::printf("hint: %d positions, worst %.1f ms (level %d), mean %.2f ms, %d without a solution, %d too hard\n",
              answered, worstMs, worstLevel, answered ? totalMs / answered : 0, unsolvable, tooHard);
}
// One iteration is enough: it already gives 97 levels times 5 samples, 485 positions.
BENCHMARK(BM_HintWorstCase)->Iterations(1)->Unit(benchmark::kMillisecond);
