#pragma once
// Boosters: three taken into a level from its start popup (+3 moves, a line piece placed on the
// board, a colour bomb placed on the board) and three tools used inside it (the hammer clears
// one piece or one layer under it, the free swap exchanges two neighbours without a match, the
// shuffle rearranges the board). None costs a move. The player owns a count of each, stored
// in "booster_<name>", bought for coins or got for watching a rewarded video.
#include <functional>
#include <string>

namespace mg::puzzlematch {

enum class Booster : int { ExtraMoves = 0, LinePiece = 1, ColorBomb = 2, Hammer = 3, FreeSwap = 4, Shuffle = 5 };
inline constexpr int kBoosterKinds = 6;
inline constexpr Booster kPreLevelBoosters[3] = {Booster::ExtraMoves, Booster::LinePiece, Booster::ColorBomb};
inline constexpr Booster kTools[3] = {Booster::Hammer, Booster::FreeSwap, Booster::Shuffle};
inline constexpr int kExtraMovesBoost = 3;
// A stored count above this is as bad as a negative one.
inline constexpr int kMaxOwnedBoosters = 999;

struct BoosterInfo {
  const char* key;   // preference key of the owned count
  const char* name;  // on its button and in the shop
  const char* what;  // one line for the shop
};
const BoosterInfo& Info(Booster b);
int Price(Booster b);

namespace Boosters {
// The stored count, 0 to kMaxOwnedBoosters; anything else (negative, too large, not a number)
// reads as 0 and is reported once.
int Owned(Booster b);
void Add(Booster b, int count);
// One less when one is owned; false (nothing changes) otherwise.
bool Use(Booster b);
// Pays the price through the shared coin balance; false when the balance is short.
bool BuyWithCoins(Booster b);
// True when a rewarded video can be shown: a host, or development mode.
bool VideoAvailable();
// Shows a rewarded video; one booster when it was watched to its end. A video that fails or
// is closed early gives nothing and takes nothing; `done` hears whether one was given.
void GetWithVideo(Booster b, std::function<void(bool)> done);

// The pre-level boosters chosen on the start popup, for the game to take when the level starts
// (a bit per booster in "booster_armed").
void SetArmed(int mask);
// The chosen mask, cleared.
int TakeArmed();
}  // namespace Boosters

}  // namespace mg::puzzlematch
