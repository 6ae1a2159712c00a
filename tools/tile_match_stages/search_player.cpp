/*
 * Searches depth first for an order of clicks that clears a deal, and gathers win counts over many
 * deals. PlayManyDeals draws each deal, lets the simulated players play it and can pass it on to
 * PlayDeal, which runs one Search. The search changes a single PlayState in place: a Take is
 * matched by an Undo on the way back, unless the win has been found. Positions shown to be lost
 * are remembered by their set of taken tiles.
 */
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

// A deal being played: what lies on what (read through the game's cover test), which tiles
// are taken, and how many of each colour wait in the tray.
struct PlayState {
  // Held by reference, so the deal must outlive the state.
  const std::vector<MiruDealtTile>& deal;
  std::vector<std::vector<int>> covers;  // tiles that tile i lies on
  std::vector<int> blockers;             // tiles still lying on tile i
  TakenSet taken;
  std::array<int, kMiruTypeCount> counts{};
  int traySize = 0;
  int left = 0;

  PlayState(const MiruStage& stage, const std::vector<MiruDealtTile>& d)
      : deal(d), covers(d.size()), blockers(d.size(), 0), left(static_cast<int>(d.size())) {
    std::vector<MiruGrid> grids = BuildGrids(stage);
    std::map<std::array<int, 3>, int> at;
    for (size_t i = 0; i < d.size(); ++i) at[{d[i].layer, d[i].x, d[i].y}] = static_cast<int>(i);
    for (size_t i = 0; i < d.size(); ++i) {
      for (MiruCell c : CoverCells(grids, d[i].layer, d[i].x, d[i].y)) {
        auto it = at.find({d[i].layer + 1, c.x, c.y});
        if (it == at.end()) continue;
        covers[static_cast<size_t>(it->second)].push_back(static_cast<int>(i));
        ++blockers[i];
      }
    }
  }

  size_t Type(int i) const { return static_cast<size_t>(deal[static_cast<size_t>(i)].type); }
  bool IsFree(size_t i) const { return !taken[i] && blockers[i] == 0; }
  bool CompletesTriple(int i) const { return counts[Type(i)] == 2; }
  // Taking the tile would leave more than the tray holds.
  bool Loses(int i) const { return !CompletesTriple(i) && traySize + 1 > kMiruTrayLimit; }
  // Returns what Undo needs.
  int Take(int i) {
    size_t type = Type(i);
    int before = counts[type];
    counts[type] = (before + 1) % 3;
    // The third tile of a type takes the two waiting ones with it: with 5 in the tray, two of them
    // of this type, 3 remain. Otherwise the tray grows by one.
    traySize += before == 2 ? -2 : 1;
    taken.set(static_cast<size_t>(i));
    --left;
    for (int j : covers[static_cast<size_t>(i)]) --blockers[static_cast<size_t>(j)];
    return before;
  }
  void Undo(int i, int countBefore) {
    counts[Type(i)] = countBefore;
    traySize -= countBefore == 2 ? -2 : 1;
    taken.reset(static_cast<size_t>(i));
    ++left;
    for (int j : covers[static_cast<size_t>(i)]) ++blockers[static_cast<size_t>(j)];
  }
};

class Search {
 public:
  Search(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits)
      : state_(stage, deal), limits_(limits) {}

  SearchResult Run() {
    if (Dfs()) return SearchResult::Won;
    return gaveUp_ ? SearchResult::GaveUp : SearchResult::Lost;
  }

 private:
  bool Dfs() {
    if (state_.left == 0) return true;
    // The count runs over the whole search, not per branch, so maxNodes bounds the total work.
    if (++nodes_ > limits_.maxNodes) {
      gaveUp_ = true;
      return false;
    }
    // The taken set is enough as a key: each tray count is the number of taken tiles of that type
    // modulo 3, whatever the order. Seven taken of one type leave one waiting.
    if (dead_.count(state_.taken)) return false;

    std::vector<int> moves;
    for (size_t i = 0; i < state_.deal.size(); ++i)
      if (state_.IsFree(i)) moves.push_back(static_cast<int>(i));
    // Tiles that complete a triple first, then those that match one in the tray; among them
    // the ones that free most.
    std::sort(moves.begin(), moves.end(), [this](int a, int b) {
      int ca = state_.counts[state_.Type(a)], cb = state_.counts[state_.Type(b)];
      if (ca != cb) return ca > cb;
      return state_.covers[static_cast<size_t>(a)].size() > state_.covers[static_cast<size_t>(b)].size();
    });
    // Two free tiles of one colour that lie on nothing are interchangeable.
    std::array<bool, kMiruTypeCount> triedBare{};
    for (int m : moves) {
      size_t type = state_.Type(m);
      bool bare = state_.covers[static_cast<size_t>(m)].empty();
      if (bare && triedBare[type]) continue;
      if (bare) triedBare[type] = true;
      if (state_.Loses(m)) continue;
      int before = state_.Take(m);
      if (Dfs()) return true;
      state_.Undo(m, before);
      // A branch cut short by the node limit proves nothing, so the search leaves before the
      // position is recorded as dead.
      if (gaveUp_) return false;
    }
    dead_.insert(state_.taken);
    return false;
  }

  PlayState state_;
  SearchLimits limits_;
  int64_t nodes_ = 0;
  bool gaveUp_ = false;
  std::unordered_set<TakenSet> dead_;
};

}  // namespace

SearchResult PlayDeal(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits) {
  // A larger deal does not fit the taken set, so its result stays open instead of counting as
  // lost.
  if (deal.size() > kMaxTiles) return SearchResult::GaveUp;
  return Search(stage, deal, limits).Run();
}

DealStats PlayManyDeals(const MiruStage& stage, int deals, uint64_t seed, const SearchLimits& limits, Measure what) {
  std::mt19937_64 rng(seed);
  MiruRangeDraw draw = [&rng](int lo, int hi) {
    // hi is exclusive: (0, 5) draws 0 to 4. An empty range gives lo, as the distribution needs
    // bounds in order.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
  };
  DealStats stats;
  for (int d = 0; d < deals; ++d) {
    std::vector<MiruDealtTile> deal = DealStage(stage, draw);
    // The players share this seed but draw from generators of their own, so the choice of players
    // or search does not change the deals that follow.
    uint64_t tieSeed = rng();
    for (Player p : kPlayers)
      if ((what.everyPlayer || p == Player::Greedy) && PlayDealAs(p, stage, deal, tieSeed)) ++stats.wonBy[static_cast<size_t>(p)];
    ++stats.deals;
    if (!what.search) continue;
    SearchResult r = PlayDeal(stage, deal, limits);
    if (r == SearchResult::Won) ++stats.won;
    if (r == SearchResult::GaveUp) ++stats.gaveUp;
  }
  return stats;
}

}  // namespace mg::stagegen
