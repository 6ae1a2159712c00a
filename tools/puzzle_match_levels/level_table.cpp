// Plays every shipped puzzle-match level with both simulated players and prints one row a
// level: the share of games each wins, the moves a winner has left (median), the stars the
// greedy player reaches and the scores its wins end on (what the star thresholds are set from).
//
//   level_table [--games N] [--levels DIR] [--dump]
//
// --dump plays every level without its move limit (up to kDumpMoves) and prints one JSON line
// a game instead: the moves the win took and the score it had then. A player never looks at
// the moves left, so the games under any move limit M are these games cut at M; make_levels.py
// picks the move limits and the star scores from that.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "puzzle_match/level_progress.h"
#include "puzzle_match/level_run.h"
#include "tools/puzzle_match_levels/sim_players.h"

using namespace mg::puzzlematch;

namespace {

struct Row {
  int random = 0, greedy = 0;
  int randomLeft = 0, greedyLeft = 0;
  int stars[4] = {0, 0, 0, 0};
  int p20 = 0, p50 = 0, p85 = 0;
};

int Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Percentile(std::vector<int> v, int pct) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

Row Measure(const LevelData& level, int games) {
  Row row;
  std::vector<int> randomLeft, greedyLeft, greedyScores;
  for (int g = 1; g <= games; ++g) {
    sim::GameResult r = sim::PlayLevel(level, sim::Player::Random, static_cast<uint64_t>(g));
    if (r.won) ++row.random, randomLeft.push_back(r.movesLeft);
    sim::GameResult q = sim::PlayLevel(level, sim::Player::Greedy, static_cast<uint64_t>(g));
    ++row.stars[q.stars];
    if (q.won) ++row.greedy, greedyLeft.push_back(q.movesLeft), greedyScores.push_back(q.score);
  }
  row.randomLeft = Median(randomLeft);
  row.greedyLeft = Median(greedyLeft);
  row.p20 = Percentile(greedyScores, 20);
  row.p50 = Percentile(greedyScores, 50);
  row.p85 = Percentile(greedyScores, 85);
  return row;
}

std::string Goals(const LevelData& l) {
  std::string s;
  char part[40];
  if (l.scoreGoal > 0) std::snprintf(part, sizeof part, "score %d ", l.scoreGoal), s += part;
  for (const CollectGoal& c : l.collect) std::snprintf(part, sizeof part, "c%dx%d ", c.color, c.count), s += part;
  if (l.clearIce) s += "ice ";
  if (l.clearCrates) s += "crates ";
  if (l.clearChains) s += "chains ";
  if (l.ingredients > 0) std::snprintf(part, sizeof part, "ingr%d ", l.ingredients), s += part;
  return s;
}

constexpr int kDumpMoves = 150;

// Each level's games on a worker of their own; the lines come out in level order.
void Dump(std::vector<std::optional<LevelData>> levels, int games, unsigned threads) {
  std::vector<std::string> out(levels.size());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (size_t n = 1 + t; n < levels.size(); n += threads) {
        LevelData& level = *levels[n];
        level.moves = kDumpMoves;
        for (sim::Player player : {sim::Player::Random, sim::Player::Greedy})
          for (int g = 1; g <= games; ++g) {
            sim::GameResult r = sim::PlayLevel(level, player, static_cast<uint64_t>(g));
            char line[160];
            std::snprintf(line, sizeof line, "{\"level\": %zu, \"player\": \"%s\", \"seed\": %d, \"won\": %s, \"moves\": %d, \"score\": %d}\n", n,
                          player == sim::Player::Random ? "random" : "greedy", g, r.won ? "true" : "false",
                          kDumpMoves - r.movesLeft, r.score - r.movesLeft * kPointsPerMoveLeft);
            out[n] += line;
          }
      }
    });
  for (std::thread& w : workers) w.join();
  for (const std::string& lines : out) std::fputs(lines.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int games = 32;
  std::string dir = PUZZLE_MATCH_LEVELS_DEFAULT_DIR;
  bool dump = false;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--dump") dump = true;
    else if (flag == "--games" && i + 1 < argc) games = std::max(1, std::atoi(argv[++i]));
    else if (flag == "--levels" && i + 1 < argc) dir = argv[++i];
    else {
      std::fprintf(stderr, "usage: level_table [--games N] [--levels DIR] [--dump]\n");
      return 2;
    }
  }
  std::vector<std::optional<LevelData>> levels(kLevelCount + 1);
  for (int n = 1; n <= kLevelCount; ++n) {
    std::ifstream file(dir + "/" + std::to_string(n) + ".json");
    std::stringstream text;
    text << file.rdbuf();
    levels[n] = ParseLevel(text.str(), std::to_string(n));
    if (!levels[n]) {
      std::fprintf(stderr, "level %d does not read\n", n);
      return 1;
    }
  }
  unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  if (dump) {
    Dump(levels, games, threads);
    return 0;
  }
  std::vector<Row> rows(kLevelCount + 1);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int n = 1 + static_cast<int>(t); n <= kLevelCount; n += static_cast<int>(threads)) rows[n] = Measure(*levels[n], games);
    });
  for (std::thread& w : workers) w.join();

  std::printf("%d games a player and level; win%%: share of games won; left: median moves left on a win;\n"
              "stars 0/1/2/3: greedy games ending with that many; scores: greedy wins' 20th/50th/85th percentile\n\n",
              games);
  std::printf("%3s %-30s %5s %3s | %7s %4s | %7s %4s | %-11s | %-17s | %s\n", "lvl", "goals", "moves", "col",
              "random%", "left", "greedy%", "left", "stars 0/1/2/3", "scores", "file stars");
  for (int n = 1; n <= kLevelCount; ++n) {
    const LevelData& l = *levels[n];
    const Row& r = rows[n];
    char stars[32], scores[40];
    std::snprintf(stars, sizeof stars, "%d/%d/%d/%d", r.stars[0], r.stars[1], r.stars[2], r.stars[3]);
    std::snprintf(scores, sizeof scores, "%d/%d/%d", r.p20, r.p50, r.p85);
    std::printf("%3d %-30s %5d %3d | %6d%% %4d | %6d%% %4d | %-13s | %-17s | %d/%d/%d\n", n, Goals(l).c_str(), l.moves,
                l.colors, r.random * 100 / games, r.randomLeft, r.greedy * 100 / games, r.greedyLeft, stars, scores,
                l.stars[0], l.stars[1], l.stars[2]);
  }
  return 0;
}
