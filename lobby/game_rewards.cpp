/*
 * Turns a reward range into an amount and credits it to the coin balance.
 */
#include "lobby/game_rewards.h"

#include <algorithm>

#include "lobby/coins_system.h"
#include "runtime/engine.h"

namespace mg::rewards {

int Draw(CoinRange range) { return range.to > range.from ? Random::Range(range.from, range.to) : range.from; }

int Pay(CoinRange range) { return Pay(Draw(range)); }

// A negative amount counts as 0, and 0 never reaches the coin service, so its listener is not
// called.
int Pay(int amount) {
  amount = std::max(amount, 0);
  if (amount > 0) CoinsSystem::Instance().BuyCoins(amount);
  return amount;
}

}  // namespace mg::rewards
