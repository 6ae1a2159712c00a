#pragma once
// The game's arithmetic as plain functions, shared by the components and the tests.
#include <array>
#include <string>
#include <vector>

#include "brick_ball/brick_ball_layout.h"

namespace mg::brickball::rules {

struct BlockCountDraw {
  int count = 0;
  std::array<int, 5> thresholds{};  // per1..per5 of the draw's band (unused ones stay 0)
  int used = 0;                     // how many thresholds the band has
};
// Blocks in a new row at turn t for a draw r in 0..99 (the add-ball block included).
BlockCountDraw BlockCount(int turn, int r);

// Sprite level of a new numbered block: 0.21 * turn in single precision, capped at the last
// sprite; the index shown is its integer part.
float SpriteLevel(int turn, int spriteCount);
// The look of a numbered block after a hit, stepping down with the health left.
int HitSpriteIndex(int spawnHealth, float spriteLevel, int health);

inline constexpr int kLuckyBonus = 200;
inline constexpr int kLuckyCombo = 10;
// Points of the kill that made the combo c (1..10).
constexpr int ComboPoints(int combo) { return 10 * combo; }
// The all-clear bonus: doubled when the previous turn also ended with an empty field.
inline int AllClearBonus(bool previousTurnAllClear) { return previousTurnAllClear ? 200 : 100; }
// The destruction sound tier of a combo (1..5); the first kill adds the top tier too.
int ComboSoundTier(int combo);

// The result screen's coin reward: nothing when no numbered block broke, otherwise
// trunc(score * 0.002 + turn + 5 per lucky bonus + 5 per all-clear) in single precision.
int ResultCoins(int score, int turn, int luckyBonuses, int allClears, int brokenBricks);

// More than one turn can earn: every block the field can hold killed at the top combo, with the
// lucky and the all-clear bonus twice over (a bonus held back can land in the following turn).
inline constexpr int kMaxTurnScore =
    layout::kRowAnchors * layout::kSlots * ComboPoints(kLuckyCombo) + 2 * (kLuckyBonus + 200);
// Whether a stored turn and score are a pair a game can leave: the turn within 0..maxTurn and
// the score within what turn + 1 turns can earn (the one turn of slack covers the halving of
// an odd turn by the start panel).
bool SavedGameValid(int turn, int score, int maxTurn);

// The rocket's charge: one step per turn change, ready at 25.
inline constexpr float kRocketMaxCharge = 25;

// Camera size for a screen of width / height ratio r.
float CameraSize(float ratio);
// Items that fly for a reward of value coins or gems.
int FlyingItemCount(int value);

// The aim angle, degrees from straight up (positive turns left), for a pointer offset from the
// launch point; clamped to +-83.
float AimAngle(float dx, float dy);
inline constexpr float kMaxAim = 83;

}  // namespace mg::brickball::rules
