// The cascade resolution of a full puzzle-match board: a random 9x9 board of five colours
// resolved (every match, fall and refill) until it is still, without and with obstacles
// (crates, chains, ingredients dropping in and falling out). Goal: under 50 us each.
#include <benchmark/benchmark.h>

#include "puzzle_match/match_board.h"
#include "runtime/rng.h"

namespace {

using namespace mg;
using namespace mg::puzzlematch;

Board RandomBoard(Rng& rng, int side, int colors) {
  Board board(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) board.Set({x, y}, {static_cast<int8_t>(rng.Range(0, colors)), Special::None});
  return board;
}

// Resolves a fresh board of `make` each iteration (made outside the timing).
template <Board (*make)(Rng&, int, int)>
void BM_Resolve(benchmark::State& state) {
  Rng rng(42);
  int side = static_cast<int>(state.range(0));
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Board board = make(rng, side, 5);
    state.ResumeTiming();
    steps += static_cast<int64_t>(ResolveBoard(board, 5, rng).size());
    benchmark::DoNotOptimize(board);
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

void BM_ResolveFullBoard(benchmark::State& state) { BM_Resolve<RandomBoard>(state); }
BENCHMARK(BM_ResolveFullBoard)->Arg(8)->Arg(9);

// A quarter of the cells in crates of 1 to 3 layers or chained, two ingredients on the board
// and more to come.
Board ObstacleBoard(Rng& rng, int side, int colors) {
  Board board(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      int roll = rng.Range(0, 8);
      if (roll == 0) board.SetCrate({x, y}, rng.Range(1, 4));
      else board.Set({x, y}, {static_cast<int8_t>(rng.Range(0, colors)), Special::None});
      if (roll == 1) board.SetChain({x, y}, true);
    }
  board.Set({1, 0}, {kIngredient, Special::None});
  board.Set({side - 2, 0}, {kIngredient, Special::None});
  board.SetIngredientsToCome(4, 2);
  return board;
}

void BM_ResolveBoardWithObstacles(benchmark::State& state) { BM_Resolve<ObstacleBoard>(state); }
BENCHMARK(BM_ResolveBoardWithObstacles)->Arg(9);

// The check after every move: is any swap left?
void BM_FindHint(benchmark::State& state) {
  Rng rng(7);
  Board board(9, 9);
  FillBoard(board, 5, rng);
  for (auto _ : state) benchmark::DoNotOptimize(FindHint(board));
}
BENCHMARK(BM_FindHint);

}  // namespace
