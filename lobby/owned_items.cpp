/*
 * Keeps each kind's count in the preference store. Adding, using and buying all read it through
 * Owned, so a damaged count acts as zero.
 */
#include "lobby/owned_items.h"

#include <algorithm>

#include "lobby/coins_system.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg::OwnedItems {

int Owned(const Kind& kind) { return PlayerPrefs::GetInt(kind.key, 0, PrefRange{0, kind.max}); }

// With a bound of 99 and 98 held, adding 5 stores 99; a negative count adds nothing.
void Add(const Kind& kind, int count) {
  // Stored even when unchanged: a damaged value that read as none is replaced.
  PlayerPrefs::SetInt(kind.key, std::min(kind.max, Owned(kind) + std::max(0, count)));
}

bool Use(const Kind& kind) {
  const int owned = Owned(kind);
  if (owned <= 0) return false;
  PlayerPrefs::SetInt(kind.key, owned - 1);
  return true;
}

bool BuyWithCoins(const Kind& kind, int price) {
  // Checked before spending, so a refusal changes neither coins nor count.
  if (CoinsSystem::Instance().coins() < price) return false;
  CoinsSystem::Instance().SpendCoins(price);
  Add(kind, 1);
  Log(std::string("shop: bought ") + kind.key + " for " + std::to_string(price) + " coins");
  return true;
}

}  // namespace mg::OwnedItems
