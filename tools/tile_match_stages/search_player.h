#pragma once
// A player that sees every tile (also the covered ones) and searches for an order of clicks
// that clears the board, with the game's cover test and tray rules. Its share of won deals is
// an upper bound of what a person can reach: a shipped stage is cleared in nearly every deal.
#include <array>
#include <cstdint>
#include <vector>

#include "tile_match/rules/miru_board_rules.h"
#include "tools/tile_match_stages/players.h"

namespace mg::stagegen {

enum class SearchResult { Won, Lost, GaveUp };

struct SearchLimits {
  int64_t maxNodes = 60000;
};

// Plays one deal of the stage, seeing every tile.
SearchResult PlayDeal(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits);

struct DealStats {
  int deals = 0;
  int won = 0;  // by the player that sees everything
  int gaveUp = 0;
  std::array<int, std::size(kPlayers)> wonBy{};  // by each player of players.h
  double WinShare() const { return deals ? static_cast<double>(won) / deals : 0; }
  double ShareOf(Player p) const { return deals ? static_cast<double>(wonBy[static_cast<size_t>(p)]) / deals : 0; }
};
// Deals the stage `deals` times as the game does (seeded by seed) and plays each with the
// players of players.h (all, or only the greedy one whose share sets the curve) and, when
// search is set, with the search that sees every tile.
struct Measure {
  bool search = true;
  bool everyPlayer = true;
};
DealStats PlayManyDeals(const MiruStage& stage, int deals, uint64_t seed, const SearchLimits& limits, Measure what = {});

}  // namespace mg::stagegen
