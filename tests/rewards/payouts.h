#pragma once
// One end of a game (a won level, a game over, a record) played through the game's own code,
// with what its card showed, what reached the coin balance and what the rewards table says.
#include <functional>
#include <string>
#include <vector>

#include "lobby/game_rewards.h"

namespace mg::test {

struct Payout {
  int shown = -1;     // the amount on the result card
  int credited = -1;  // the change of the coin balance
  rewards::CoinRange table;
};

struct PayoutCase {
  std::string name;
  std::function<Payout()> play;
};

// The cases of each game, each driving that game's test fixture.
std::vector<PayoutCase> BoxPushingPayouts();
std::vector<PayoutCase> FallingBlocksPayouts();
std::vector<PayoutCase> BrickBallPayouts();
std::vector<PayoutCase> Puzzle1010Payouts();
std::vector<PayoutCase> FruitMergePayouts();
std::vector<PayoutCase> TileMatchPayouts();
std::vector<PayoutCase> Match3Payouts();

// "+ 185", "+185", "奖励金币 +90", "185": the last number in a card's text.
int ShownAmount(const std::string& text);

}  // namespace mg::test
