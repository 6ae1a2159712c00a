#pragma once
// What the match-3 game charges in coins of the shared balance; what it pays is in the
// collection's table (lobby/game_rewards.h).
#include "lobby/game_rewards.h"

namespace mg::puzzlematch {

// The challenge's stars when its file names none: points per minute of its clock.
inline constexpr int kChallengeStarsPerMinute[3] = {2000, 4000, 6000};

// Sharing the recording of a won level, once per win.
using rewards::kShareReward;
// Five more moves on the lose popup.
inline constexpr int kExtraMoves = 5;
inline constexpr int kExtraMovesPrice = 60;

// One booster of each kind, in the order of `Booster` (boosters.h): +3 moves, a line piece,
// a colour bomb (before a level); the hammer, a free swap, a shuffle (in a level). A rewarded
// video gives one of any kind instead.
inline constexpr int kBoosterPrices[6] = {80, 100, 150, 100, 80, 60};

}  // namespace mg::puzzlematch
