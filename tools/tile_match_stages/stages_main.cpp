// Writes the shipped tile-match stages on a difficulty curve and prints, per stage, how often
// each player wins it with random deals as the game makes them.
//
//   tile_match_stages [--out FILE] [--deals N] [--check] [--pool]
//
// --check plays the stages of an existing file instead of writing new ones; --pool also prints
// every candidate before the shipped ones are picked.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tile_match/rules/miru_stage.h"
#include "tools/tile_match_stages/difficulty_curve.h"
#include "tools/tile_match_stages/search_player.h"
#include "tools/tile_match_stages/stage_layout.h"

namespace {

using namespace mg;
using namespace mg::stagegen;

constexpr int kPoolSize = 2000;

struct Candidate {
  MiruStage stage;
  std::string shape;
  DealStats stats;        // greedy only
  bool excluded = false;  // fails the full-information check
};

// Runs job(i) for i in [0, count) on a few threads.
void ForEach(size_t count, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < count;) job(i);
    });
  for (std::thread& t : pool) t.join();
}

bool FitsTheFormat(const MiruStage& stage, std::string* why) {
  *why = CheckStage(stage, kMaxLayers);
  if (why->empty() && CountTiles(stage) % 3 != 0) *why = "its tiles are not in whole triples";
  if (why->empty() && !ShowsFreeOnlyWhenUncovered(stage)) *why = "a tile shows free under another";
  return why->empty();
}

// The deals a stage is measured with follow from its layout, not its place in the file, so a
// candidate plays the same deals in the pool as in the shipped set.
uint64_t DealSeed(const MiruStage& stage) {
  MiruStage unnumbered = stage;
  unnumbered.stage = 0;
  return kCurveSeed ^ std::hash<std::string>{}(WriteStages({unnumbered}));
}

std::vector<Candidate> MakePool(int deals) {
  std::vector<Candidate> pool;
  std::vector<std::string> seen;
  for (int i = 0; i < kPoolSize; ++i) {
    LayoutDef def = CandidateLayout(i, kPoolSize);
    MiruStage stage = MakeStage(0, def);
    std::string key = WriteStages({stage}), why;
    if (!FitsTheFormat(stage, &why) || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    pool.push_back({std::move(stage), ShapeName(def.shape), {}});
  }
  ForEach(pool.size(), [&pool, deals](size_t i) {
    pool[i].stats = PlayManyDeals(pool[i].stage, deals, DealSeed(pool[i].stage), {}, {.search = false, .everyPlayer = false});
  });
  return pool;
}

// For each stage the unused candidate nearest to the curve's share, of about the size the
// stage's place asks for (stages grow from a handful of tiles to about sixty); the finale,
// chosen first, is the largest board of the last stages' difficulty.
std::vector<size_t> PickOnTheCurve(const std::vector<Candidate>& pool) {
  std::vector<bool> used(pool.size(), false);
  auto nearest = [&](auto cost) {
    size_t best = pool.size();
    double bestCost = 1e18;
    for (size_t i = 0; i < pool.size(); ++i) {
      if (used[i] || pool[i].excluded) continue;
      double c = cost(pool[i].stats.ShareOf(Player::Greedy), CountTiles(pool[i].stage));
      if (c < bestCost) {
        bestCost = c;
        best = i;
      }
    }
    if (best < pool.size()) used[best] = true;
    return best;
  };
  size_t finale = nearest([](double share, int tiles) {
    return share < kLastStagesLow + 0.02 || share > kLastStagesHigh - 0.02 ? 1e9 : -tiles;
  });
  std::vector<size_t> picked;
  for (int s = 1; s < kShippedStages; ++s) {
    double target = GreedyTarget(s);
    double size = s <= 10 ? 3 + 1.2 * (s - 1) : 18 + 0.5 * (s - 10);
    picked.push_back(nearest([s, target, size](double share, int tiles) {
      if (s <= 10 && share < kFirstStagesShare) return 1e18;
      return std::fabs(share - target) + 0.003 * std::fabs(tiles - size);
    }));
  }
  picked.push_back(finale);
  if (std::find(picked.begin(), picked.end(), pool.size()) != picked.end()) return {};
  return picked;
}

std::optional<std::vector<MiruStage>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto parsed = ParseStages(text.str(), &error);
  if (!parsed) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return parsed;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = TILE_MATCH_STAGES_DEFAULT_PATH;
  int deals = 200;
  bool check = false;
  bool showPool = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--deals") && i + 1 < argc) deals = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--check")) check = true;
    else if (!std::strcmp(argv[i], "--pool")) showPool = true;
    else {
      std::fprintf(stderr, "usage: %s [--out FILE] [--deals N] [--check] [--pool]\n", argv[0]);
      return 2;
    }
  }

  std::vector<MiruStage> stages;
  std::vector<std::string> shapes;
  std::vector<DealStats> stats;
  auto measure = [&] {
    stats.assign(stages.size(), {});
    ForEach(stages.size(), [&](size_t s) { stats[s] = PlayManyDeals(stages[s], deals, DealSeed(stages[s]), {}); });
  };
  if (check) {
    auto parsed = ReadFile(out);
    if (!parsed) return 1;
    stages = std::move(*parsed);
    shapes.assign(stages.size(), "-");
    measure();
  } else {
    std::vector<Candidate> pool = MakePool(deals);
    if (showPool)
      for (size_t i = 0; i < pool.size(); ++i)
        std::printf("candidate %3zu  %-9s  %4d tiles  %2zu layers  greedy %5.1f%%\n", i, pool[i].shape.c_str(),
                    CountTiles(pool[i].stage), pool[i].stage.layers.size(), 100 * pool[i].stats.ShareOf(Player::Greedy));
    // Pick, measure the picked ones with every player and the search, and pick again without
    // those that a player who sees everything cannot clear often enough.
    for (int round = 0; round < 20; ++round) {
      std::vector<size_t> picked = PickOnTheCurve(pool);
      if (picked.empty()) {
        std::fprintf(stderr, "too few candidates for %d stages\n", kShippedStages);
        return 1;
      }
      stages.clear();
      shapes.clear();
      for (size_t i : picked) {
        stages.push_back(pool[i].stage);
        stages.back().stage = static_cast<int>(stages.size());
        shapes.push_back(pool[i].shape);
      }
      measure();
      bool redo = false;
      for (size_t s = 0; s < picked.size(); ++s)
        if (stats[s].WinShare() < kSolvableShare) {
          pool[picked[s]].excluded = true;
          redo = true;
        }
      if (!redo) break;
    }
  }

  bool ok = true;
  std::printf("%d deals per stage. solvable: won by a search that sees every tile; then the share each player\n"
              "wins, seeing what the screen shows: careless (never prefers a pair), greedy (triple, pair, most\n"
              "free partners, most freed; the curve follows it), look-ahead (the greedy one click deeper)\n",
              deals);
  std::printf("stage  shape      tiles  layers  solvable  careless  greedy  look-ahead  search gave up\n");
  for (size_t s = 0; s < stages.size(); ++s) {
    std::string problem;
    bool fine = FitsTheFormat(stages[s], &problem);
    ok = ok && fine;
    std::printf("%5zu  %-9s  %5d  %6zu  %7.1f%%  %7.1f%%  %5.1f%%  %9.1f%%  %d%s%s\n", s + 1, shapes[s].c_str(),
                CountTiles(stages[s]), stages[s].layers.size(), 100 * stats[s].WinShare(),
                100 * stats[s].ShareOf(Player::Careless), 100 * stats[s].ShareOf(Player::Greedy),
                100 * stats[s].ShareOf(Player::Lookahead), stats[s].gaveUp, fine ? "" : "  BAD ", problem.c_str());
  }
  if (!ok) {
    std::fprintf(stderr, "some stages break the format's rules; nothing written\n");
    return 1;
  }
  if (check) return 0;
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << WriteStages(stages);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %zu stages to %s\n", stages.size(), out.c_str());
  return 0;
}
