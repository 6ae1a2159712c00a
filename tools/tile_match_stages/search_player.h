#pragma once
// A player that sees every tile (also the covered ones) and searches for an order of clicks
// that clears the board, with the game's cover test and tray rules. Its share of won deals is
// an upper bound of what a person can reach, and a fair measure of how hard a stage is.
#include <cstdint>
#include <vector>

#include "tile_match/rules/miru_board_rules.h"

namespace mg::stagegen {

enum class SearchResult { Won, Lost, GaveUp };

struct SearchLimits {
  int64_t maxNodes = 60000;
};

// Plays one deal of the stage, seeing every tile.
SearchResult PlayDeal(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, const SearchLimits& limits);

// Plays one deal the way a careful person does: it knows the colours of the tiles it can see
// (free ones, and covered ones with at most two of their four covers left), looks a few
// clicks ahead among those, and commits one click at a time. True when it clears the board.
bool PlayDealBySight(const MiruStage& stage, const std::vector<MiruDealtTile>& deal, int lookahead = 3);

struct DealStats {
  int deals = 0;
  int won = 0;        // by the player that sees everything
  int gaveUp = 0;
  int wonBySight = 0;
  double WinShare() const { return deals ? static_cast<double>(won) / deals : 0; }
  double SightShare() const { return deals ? static_cast<double>(wonBySight) / deals : 0; }
};
// Deals the stage `deals` times as the game does (seeded by seed) and plays each with both
// players; the one by sight looks `lookahead` clicks ahead (1: a casual player who only weighs
// the click at hand).
DealStats PlayManyDeals(const MiruStage& stage, int deals, uint64_t seed, const SearchLimits& limits, int lookahead = 1);

}  // namespace mg::stagegen
