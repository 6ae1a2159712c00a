#pragma once
// What every game of the collection pays into the one coin balance for a won level or stage,
// a game over and a new record, side by side, so that the games read as one economy. The
// games pay through Pay(), which credits the coin service and returns the amount for the
// result card.
//
// A minute of play is meant to pay about 100 coins wherever it is spent. The fixed amounts
// and how long a typical round takes:
// - box pushing: 110..199 a passed level; the first levels take about a minute, later ones
//   two or three (75..150 a minute).
// - tile match: 200..499 a won stage, 20..49 a lost one. Stages hold 3 to 63 tiles, 36 in the
//   middle of the hundred: about a minute at a look and a tap every 1.5 s.
// - falling blocks: a first game at 0.8 s a row lasts about two minutes; its game over pays
//   130..199 (65..100 a minute). A record pays 330..399: setting one is the longer game, and
//   it must never pay less than a game that set none.
// - 10×10 and fruit merge: endless games of the same two or three minutes until the board or
//   the box is full, so they pay as falling blocks does. A game that scored nothing pays
//   nothing (nothing was played).
// - match-3 levels: 20 to 31 moves, about a minute: 30 coins a star, 90 for three stars; the
//   challenge pays as many levels as its clock has minutes (three stars of a three-minute
//   round: 270). A lost level pays nothing: it is retried at once with the next life.
// - brick ball pays by the game it was (turns, points, bonuses; its own formula in
//   brick_ball_rules): a turn of about five seconds pays one coin, 15..25 a minute.
namespace mg::rewards {

// Coins drawn from `from` to `to` − 1; an empty range (to ≤ from) pays `from`.
struct CoinRange {
  int from = 0;
  int to = 0;
};

// What one game pays: a won level or stage, a game over (a lost stage) and a game over that
// set a new best. A game without one of these ends pays nothing for it.
struct GameRewards {
  CoinRange win;
  CoinRange loss;
  CoinRange record;
};

inline constexpr GameRewards kBoxPushing{.win = {110, 200}, .record = {110, 200}};
inline constexpr GameRewards kTileMatch{.win = {200, 500}, .loss = {20, 50}, .record = {200, 500}};
inline constexpr GameRewards kFallingBlocks{.loss = {130, 200}, .record = {330, 400}};
inline constexpr GameRewards kPuzzle1010{.loss = {130, 200}, .record = {330, 400}};
inline constexpr GameRewards kFruitMerge{.loss = {130, 200}, .record = {330, 400}};

// Match-3: a won level pays this for each of its stars; the challenge pays it per star for
// every kMatch3LevelSeconds on its clock. A record (more stars, a new challenge best) pays
// the same.
inline constexpr int kMatch3CoinsPerStar = 30;
inline constexpr int kMatch3LevelSeconds = 60;

// Brick ball's result: coins per turn, per 500 points and per lucky or all-clear bonus, paid
// when at least one numbered block was broken; a new best pays the same.
inline constexpr float kBrickBallCoinsPerTurn = 1;
inline constexpr float kBrickBallCoinsPerPoint = 0.002f;
inline constexpr float kBrickBallCoinsPerBonus = 5;

// Sharing a result, once per result.
inline constexpr int kShareReward = 100;

int Draw(CoinRange range);
// Draws an amount, credits it to the coin balance and returns it.
int Pay(CoinRange range);
// Credits a computed amount (stars, turns) through the same path and returns it.
int Pay(int amount);

}  // namespace mg::rewards
