#pragma once
// Counts of things a player owns and spends (the match-3 boosters, the tile-match tools): one
// stored number per kind, from 0 to its bound. A stored count that is negative, past the bound
// or not a number reads as none (the store reports it once).
#include <string>

namespace mg::OwnedItems {

struct Kind {
  const char* key;  // the preference holding the count
  int max;          // the most a player can hold
};

int Owned(const Kind& kind);
void Add(const Kind& kind, int count);
// Takes one; false when there is none.
bool Use(const Kind& kind);
// Pays price through the coin service and adds one; false, with nothing paid, when the balance
// is short.
bool BuyWithCoins(const Kind& kind, int price);

}  // namespace mg::OwnedItems
