#pragma once
// Players that see what the screen shows (the free tiles and the tray) and click one tile at a
// time, each on a RulesBoard, so they play by the game's own rule code:
// - careless: keeps the tray small and the board open, but never prefers a tile that pairs
//   with one in the tray;
// - greedy: completes a triple, else pairs with a tray tile, else takes the colour with the
//   most free partners, else the tile that frees the most;
// - look-ahead: the greedy's judgement one click deeper, trying every free tile followed by
//   every tile it would leave free.
#include <cstdint>
#include <random>
#include <vector>

#include "tile_match/rules/miru_board_rules.h"

namespace mg::stagegen {

enum class Player { Careless, Greedy, Lookahead };
inline constexpr Player kPlayers[] = {Player::Careless, Player::Greedy, Player::Lookahead};
const char* PlayerName(Player player);

// Plays the deal to its end; true when the board is cleared. seed breaks ties among equal
// clicks, as a person picks among tiles that look alike.
class RulesBoard;
// The tile the player clicks next, or -1 when every click left loses.
int ChooseClick(Player player, RulesBoard& board, std::mt19937_64& rng);

bool PlayDealAs(Player player, const MiruStage& stage, const std::vector<MiruDealtTile>& deal, uint64_t seed);

}  // namespace mg::stagegen
