#pragma once
// What the match-3 game pays and charges, in coins of the shared balance, in one place.
namespace mg::puzzlematch {

// A won level pays this for each of its stars (three stars: 30 coins).
inline constexpr int kCoinsPerStar = 10;
// The challenge pays like a level win of the same play time: a level is about a minute of
// play, so a round pays its stars times kCoinsPerStar for each minute on its clock (three
// stars of a three-minute round: 90 coins). It once paid a coin per 100 points, about ten
// times what the same minutes in levels earn.
inline constexpr int kLevelPlaySeconds = 60;
// The challenge's stars when its file names none: points per minute of its clock.
inline constexpr int kChallengeStarsPerMinute[3] = {2000, 4000, 6000};

// Sharing the recording of a won level, once per win.
inline constexpr int kShareReward = 100;
// Five more moves on the lose popup.
inline constexpr int kExtraMoves = 5;
inline constexpr int kExtraMovesPrice = 60;

// One booster of each kind, in the order of `Booster` (boosters.h): +3 moves, a line piece,
// a colour bomb (before a level); the hammer, a free swap, a shuffle (in a level). A rewarded
// video gives one of any kind instead.
inline constexpr int kBoosterPrices[6] = {80, 100, 150, 100, 80, 60};

}  // namespace mg::puzzlematch
