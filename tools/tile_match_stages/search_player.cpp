#include "tools/tile_match_stages/search_player.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <random>
#include <unordered_set>

namespace mg::stagegen {
namespace {

constexpr size_t kMaxTiles = 512;
using TakenSet = std::bitset<kMaxTiles>;

// Which tiles lie on which, read through the game's cover test.
struct CoverGraph {
  std::vector<std::vector<int>> covers;  // tiles that tile i lies on
  std::vector<int> blockers;             // tiles lying on tile i

  CoverGraph(const MiruStage& stage, const std::vector<MiruDealtTile>& deal)
      : covers(deal.size()), blockers(deal.size(), 0) {
    std::vector<MiruGrid> grids = BuildGrids(stage);
    std::map<std::array<int, 3>, int> at;
    for (size_t i = 0; i < deal.size(); ++i) at[{deal[i].layer, deal[i].x, deal[i].y}] = static_cast<int>(i);
    for (size_t i = 0; i < deal.size(); ++i) {
      for (MiruCell c : CoverCells(grids, deal[i].layer, deal[i].x, deal[i].y)) {
        auto it = at.find({deal[i].layer + 1, c.x, c.y});
        if (it == at.end()) continue;
        covers[static_cast<size_t>(it->second)].push_back(static_cast<int>(i));
        ++blockers[i];
      }
    }
  }
};

class Search {
 public:
  Search(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits)
      : deal_(deal), limits_(limits) {
    CoverGraph graph(stage, deal);
    covers_ = std::move(graph.covers);
    blockers_ = std::move(graph.blockers);
    left_ = static_cast<int>(deal.size());
  }

  SearchResult Run() {
    if (deal_.size() > kMaxTiles) return SearchResult::GaveUp;
    if (Dfs()) return SearchResult::Won;
    return gaveUp_ ? SearchResult::GaveUp : SearchResult::Lost;
  }

 private:
  bool Dfs() {
    if (left_ == 0) return true;
    if (++nodes_ > limits_.maxNodes) {
      gaveUp_ = true;
      return false;
    }
    if (dead_.count(taken_)) return false;

    std::vector<int> moves;
    for (size_t i = 0; i < deal_.size(); ++i)
      if (!taken_[i] && blockers_[i] == 0) moves.push_back(static_cast<int>(i));
    // Tiles that complete a triple first, then those that match one in the tray; among them
    // the ones that free most.
    std::sort(moves.begin(), moves.end(), [this](int a, int b) {
      int ca = counts_[Type(a)], cb = counts_[Type(b)];
      if (ca != cb) return ca > cb;
      return covers_[static_cast<size_t>(a)].size() > covers_[static_cast<size_t>(b)].size();
    });
    // Two free tiles of one colour that lie on nothing are interchangeable.
    std::array<bool, kMiruTypeCount> triedBare{};
    for (int m : moves) {
      size_t type = Type(m);
      bool bare = covers_[static_cast<size_t>(m)].empty();
      if (bare && triedBare[type]) continue;
      if (bare) triedBare[type] = true;
      int before = counts_[type];
      int traySize = traySize_ + (before == 2 ? -2 : 1);
      if (traySize > kMiruTrayLimit) continue;
      Take(m, traySize);
      if (Dfs()) return true;
      Undo(m, before);
      if (gaveUp_) return false;
    }
    dead_.insert(taken_);
    return false;
  }

  size_t Type(int i) const { return static_cast<size_t>(deal_[static_cast<size_t>(i)].type); }

  void Take(int i, int traySize) {
    size_t type = Type(i);
    counts_[type] = (counts_[type] + 1) % 3;
    traySize_ = traySize;
    taken_.set(static_cast<size_t>(i));
    --left_;
    for (int j : covers_[static_cast<size_t>(i)]) --blockers_[static_cast<size_t>(j)];
  }
  void Undo(int i, int countBefore) {
    size_t type = Type(i);
    traySize_ += countBefore == 2 ? 2 : -1;
    counts_[type] = countBefore;
    taken_.reset(static_cast<size_t>(i));
    ++left_;
    for (int j : covers_[static_cast<size_t>(i)]) ++blockers_[static_cast<size_t>(j)];
  }

  const std::vector<MiruDealtTile>& deal_;
  SearchLimits limits_;
  std::vector<std::vector<int>> covers_;
  std::vector<int> blockers_;
  TakenSet taken_;
  std::array<int, kMiruTypeCount> counts_{};
  int traySize_ = 0;
  int left_ = 0;
  int64_t nodes_ = 0;
  bool gaveUp_ = false;
  std::unordered_set<TakenSet> dead_;
};

class SightPlayer {
 public:
  SightPlayer(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, int lookahead)
      : deal_(deal), graph_(stage, deal), taken_(deal.size(), false), seen_(deal.size(), false), lookahead_(lookahead) {}

  bool Play() {
    for (size_t left = deal_.size(); left > 0; --left) {
      for (size_t i = 0; i < deal_.size(); ++i) seen_[i] = !taken_[i] && graph_.blockers[i] <= 2;
      int best = -1;
      double bestScore = -1e18;
      for (int m : FreeMoves()) {
        int before = counts_[Type(m)];
        int tray = traySize_ + (before == 2 ? -2 : 1);
        if (tray > kMiruTrayLimit) continue;
        Take(m, tray);
        double score = (before == 2 ? 100 : 0) + Look(lookahead_ - 1);
        Undo(m, before);
        if (score > bestScore) {
          bestScore = score;
          best = m;
        }
      }
      if (best < 0) return false;
      int before = counts_[Type(best)];
      Take(best, traySize_ + (before == 2 ? -2 : 1));
    }
    return true;
  }

 private:
  std::vector<int> FreeMoves() const {
    std::vector<int> moves;
    for (size_t i = 0; i < deal_.size(); ++i)
      if (!taken_[i] && seen_[i] && graph_.blockers[i] == 0) moves.push_back(static_cast<int>(i));
    return moves;
  }
  // The best the next `depth` clicks can do: triples made, a small tray, many free tiles.
  double Look(int depth) {
    std::vector<int> moves = FreeMoves();
    double here = -10.0 * traySize_ + static_cast<double>(moves.size());
    if (depth <= 0 || moves.empty()) return here;
    double best = here - 1000;  // stuck with a full tray counts as bad, but not as lost
    for (int m : moves) {
      int before = counts_[Type(m)];
      int tray = traySize_ + (before == 2 ? -2 : 1);
      if (tray > kMiruTrayLimit) continue;
      Take(m, tray);
      best = std::max(best, (before == 2 ? 100.0 : 0.0) + 0.9 * Look(depth - 1));
      Undo(m, before);
    }
    return best;
  }
  size_t Type(int i) const { return static_cast<size_t>(deal_[static_cast<size_t>(i)].type); }
  void Take(int i, int tray) {
    size_t type = Type(i);
    counts_[type] = (counts_[type] + 1) % 3;
    traySize_ = tray;
    taken_[static_cast<size_t>(i)] = true;
    for (int j : graph_.covers[static_cast<size_t>(i)]) --graph_.blockers[static_cast<size_t>(j)];
  }
  void Undo(int i, int countBefore) {
    size_t type = Type(i);
    traySize_ += countBefore == 2 ? 2 : -1;
    counts_[type] = countBefore;
    taken_[static_cast<size_t>(i)] = false;
    for (int j : graph_.covers[static_cast<size_t>(i)]) ++graph_.blockers[static_cast<size_t>(j)];
  }

  const std::vector<MiruDealtTile>& deal_;
  CoverGraph graph_;
  std::vector<bool> taken_;
  std::vector<bool> seen_;
  std::array<int, kMiruTypeCount> counts_{};
  int traySize_ = 0;
  int lookahead_;
};

}  // namespace

bool PlayDealBySight(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, int lookahead) {
  return SightPlayer(stage, deal, lookahead).Play();
}

SearchResult PlayDeal(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits) {
  return Search(stage, deal, limits).Run();
}

DealStats PlayManyDeals(const MiruStage& stage, int deals, uint64_t seed, const SearchLimits& limits, int lookahead) {
  std::mt19937_64 rng(seed);
  MiruRangeDraw draw = [&rng](int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
  };
  DealStats stats;
  for (int d = 0; d < deals; ++d) {
    std::vector<MiruDealtTile> deal = DealStage(stage, draw);
    SearchResult r = PlayDeal(stage, deal, limits);
    if (PlayDealBySight(stage, deal, lookahead)) ++stats.wonBySight;
    ++stats.deals;
    if (r == SearchResult::Won) ++stats.won;
    if (r == SearchResult::GaveUp) ++stats.gaveUp;
  }
  return stats;
}

}  // namespace mg::stagegen
