// Writes the shipped tile-match stages and prints how often a search player wins each of them
// with random deals as the game makes them.
//
//   tile_match_stages [--out FILE] [--deals N] [--check] [--pool]
//
// --check plays the stages of an existing file instead of writing new ones; --pool also prints
// every candidate before the shipped ones are picked.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tile_match/rules/miru_stage.h"
#include "tools/tile_match_stages/search_player.h"
#include "tools/tile_match_stages/stage_layout.h"

namespace {

// Must stay above 1, because the even spread in main divides by kStageCount - 1.
constexpr int kStageCount = 50;
// CandidateLayout scales sizes and depth by this number, so changing it alters the candidates
// themselves and not just how many there are.
constexpr int kPoolSize = 100;
// Candidates the casual player almost never clears are left out of the shipped set.
constexpr double kHardestCasualShare = 0.04;

}  // namespace

int main(int argc, char** argv) {
  using namespace mg;
  using namespace mg::stagegen;
  std::string out = TILE_MATCH_STAGES_DEFAULT_PATH;
  int deals = 200;
  bool check = false;
  bool showPool = false;
  for (int i = 1; i < argc; ++i) {
    // An option that lacks its value fails the i + 1 test and ends in the usage message. A deal
    // count that is not a number reads as 0 and becomes 1.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--deals") && i + 1 < argc) deals = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--check")) check = true;
    else if (!std::strcmp(argv[i], "--pool")) showPool = true;
    else {
      std::fprintf(stderr, "usage: %s [--out FILE] [--deals N] [--check] [--pool]\n", argv[0]);
      return 2;
    }
  }

  // stages, shapes and later stats run in parallel: index i means the same stage in each, so they
  // must be filtered and reordered together.
  std::vector<MiruStage> stages;
  std::vector<std::string> shapes;
  if (check) {
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = ParseStages(text.str(), &error);
    if (!parsed) {
      std::fprintf(stderr, "%s: %s\n", out.c_str(), error.c_str());
      return 1;
    }
    stages = std::move(*parsed);
    shapes.assign(stages.size(), "-");
  } else {
    std::vector<std::string> seen;
    for (int s = 0; s < kPoolSize; ++s) {
      LayoutDef def = CandidateLayout(s, kPoolSize);
      MiruStage stage = MakeStage(s + 1, def);
      // The stage number is set to 0 in the key, so two candidates with equal layers match
      // although their numbers differ. The earlier one is kept.
      std::string key = WriteStages({MiruStage{0, stage.layers}});
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      stages.push_back(std::move(stage));
      shapes.push_back(ShapeName(def.shape));
    }
  }

  // Sized before the threads start, so each worker writes to its own elements and needs no lock.
  std::vector<DealStats> stats(stages.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
  unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // next++ hands out each index once. The seed follows the index and not the thread, so
      // scheduling does not change the deals. A shipped stage can get another seed under --check,
      // where its index is its place in the file.
      for (size_t s; (s = next++) < stages.size();) stats[s] = PlayManyDeals(stages[s], deals, 0x5eed0000 + s, {});
    });
  for (std::thread& t : pool) t.join();

  if (showPool)
    for (size_t i = 0; i < stages.size(); ++i)
      std::printf("candidate %3zu  %-9s  %4d tiles  %zu layers  casual %5.1f%%\n", i, shapes[i].c_str(), CountTiles(stages[i]),
                  stages[i].layers.size(), 100 * stats[i].SightShare());
  if (!check) {
    // Easiest first, as the casual player finds them; of two alike the smaller first.
    std::vector<size_t> order(stages.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Shares are compared in steps of 5 percent, so small differences between samples do not
    // decide the order: 0.35 and 0.37 both give 7, and the tile count settles it. The tiny addend
    // keeps a share on a step from rounding down into the one below.
    auto bucket = [&stats](size_t i) { return static_cast<int>(stats[i].SightShare() * 20 + 1e-9); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      if (bucket(a) != bucket(b)) return bucket(a) > bucket(b);
      return CountTiles(stages[a]) < CountTiles(stages[b]);
    });
    // Spread the shipped set evenly over the candidates, easiest to hardest.
    std::erase_if(order, [&stats](size_t i) { return stats[i].SightShare() < kHardestCasualShare; });
    // With fewer candidates than stages, the spread below would pick some of them twice.
    if (order.size() < static_cast<size_t>(kStageCount)) {
      std::fprintf(stderr, "only %zu usable candidates for %d stages\n", order.size(), kStageCount);
      return 1;
    }
    std::vector<MiruStage> sorted;
    std::vector<std::string> sortedShapes;
    std::vector<DealStats> sortedStats;
    for (int k = 0; k < kStageCount; ++k) {
      // Includes both the easiest and the hardest candidate. With 80 left, k = 1 gives 79 / 49 =
      // 1, k = 2 gives 158 / 49 = 3 and k = 49 gives 79.
      size_t i = order[static_cast<size_t>(k) * (order.size() - 1) / (kStageCount - 1)];
      sorted.push_back(stages[i]);
      // Replaces the candidate number with the place in the shipped set, counted from 1.
      sorted.back().stage = static_cast<int>(sorted.size());
      sortedShapes.push_back(shapes[i]);
      sortedStats.push_back(stats[i]);
    }
    stages = std::move(sorted);
    shapes = std::move(sortedShapes);
    stats = std::move(sortedStats);
  }

  bool ok = true;
  std::printf("%d deals per stage; solvable: won by a search that sees every tile; casual: won by a player\n"
              "who sees what the screen shows and weighs one click at a time\n", deals);
  std::printf("stage  shape      tiles  layers  solvable  casual  search gave up\n");
  for (size_t s = 0; s < stages.size(); ++s) {
    int tiles = CountTiles(stages[s]);
    std::string problem = CheckStage(stages[s], 10);
    // The support test runs last, only on stages that CheckStage reported no problem for.
    bool fine = problem.empty() && tiles % 3 == 0 && EveryTileRestsOnFour(stages[s]);
    ok = ok && fine;
    std::printf("%5zu  %-9s  %5d  %6zu  %7.1f%%  %5.1f%%  %d%s%s\n", s + 1, shapes[s].c_str(), tiles,
                stages[s].layers.size(), 100 * stats[s].WinShare(), 100 * stats[s].SightShare(), stats[s].gaveUp,
                fine ? "" : "  BAD ", problem.c_str());
  }
  // Comes after the table, so every bad stage is listed first. Under --check this makes the exit
  // code 1 as well.
  if (!ok) {
    std::fprintf(stderr, "some stages break the format's rules; nothing written\n");
    return 1;
  }
  if (check) return 0;
  // Opening with trunc empties an existing file, so this waits until all stages have passed.
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << WriteStages(stages);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %zu stages to %s\n", stages.size(), out.c_str());
  return 0;
}
