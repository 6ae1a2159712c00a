/*
 * Turns the state of a game into numbers such as block counts, block looks, coins and angles. The
 * functions keep no changing state and draw no random numbers: the caller passes the draw in, so
 * equal arguments give equal results. BlockCount works from a table of turn bands; the others are
 * formulas or short ladders of limits.
 */
#include "brick_ball/brick_ball_rules.h"

#include <algorithm>
#include <cmath>

#include "lobby/game_rewards.h"

namespace mg::brickball::rules {
namespace {

struct Band {
  int lastTurn;
  std::vector<int> thresholds;
  int firstCount;  // count for r <= thresholds[0]; each later threshold adds one
};

// Must stay sorted by lastTurn, as BlockCount takes the first band that reaches the turn.
const std::vector<Band>& Bands() {
  static const std::vector<Band> bands = {
      {10, {20, 50, 100}, 2},      {20, {5, 35, 75, 100}, 2},  {30, {25, 60, 85, 100}, 3},
      {40, {10, 40, 75, 100}, 3},  {50, {5, 35, 75, 100}, 3},  {60, {30, 70, 100}, 4},
      {70, {25, 65, 100}, 4},      {90, {20, 60, 100}, 4},     {100, {15, 55, 100}, 4},
      {200, {40, 100}, 5},         {300, {30, 100}, 5},
  };
  return bands;
}

}  // namespace

BlockCountDraw BlockCount(int turn, int r) {
  BlockCountDraw draw;
  // Turn 15 uses the band up to 20; a draw of 40 passes 5 and 35 and stops at 75, giving 2 + 2 = 4
  // blocks.
  for (const Band& band : Bands()) {
    if (turn > band.lastTurn) continue;
    draw.used = static_cast<int>(band.thresholds.size());
    for (int i = 0; i < draw.used && i < 5; ++i) draw.thresholds[static_cast<size_t>(i)] = band.thresholds[static_cast<size_t>(i)];
    int count = band.firstCount;
    for (int threshold : band.thresholds) {
      if (r <= threshold) return draw.count = count, draw;
      ++count;
    }
    draw.count = count - 1;
    return draw;
  }
  // Past turn 300 the draw no longer matters, and used stays 0.
  draw.count = 6;
  return draw;
}

float SpriteLevel(int turn, int spriteCount) {
  const float valueB = 0.1f, valueA = 0.11f;
  float t = static_cast<float>(turn);
  float s = valueB * t + valueA * t;
  float last = static_cast<float>(std::max(spriteCount - 1, 0));
  return s > last ? last : s;
}

// Scales the health left onto the spawn level: level 4.2 and spawn health 20 give look 2 at health
// 10 (10 / 4.76 = 2.1).
int HitSpriteIndex(int spawnHealth, float spriteLevel, int health) {
  float H = static_cast<float>(spawnHealth);
  if (spriteLevel >= H) return std::max(health - 1, 0);
  if (spriteLevel <= 0) return 0;
  return std::max(static_cast<int>(static_cast<float>(health) / (H / spriteLevel)), 0);
}

int ComboSoundTier(int combo) {
  if (combo <= 1) return 1;
  if (combo >= 10) return 5;
  return combo / 2 + 1;  // 2,3 -> 2; 4,5 -> 3; 6,7 -> 4; 8,9 -> 5
}

float CameraSize(float r) {
  if (r < 0.47f) return 7.8f;
  if (r < 0.48f) return 7.6f;
  if (r < 0.495f) return 7.4f;
  if (r < 0.55f) return 7.2f;
  return 6.4f;
}

int FlyingItemCount(int value) {
  if (value <= 10) return 3;
  if (value <= 50) return 5;
  if (value <= 100) return 7;
  if (value <= 300) return 9;
  if (value <= 500) return 11;
  if (value <= 1000) return 13;
  return 20;
}

float AimAngle(float dx, float dy) {
  // atan2 measures from the right, hence the 90. Straight left is 180 - 90 = 90, cut to 83.
  float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f - 90.0f;
  return std::clamp(angle, -kMaxAim, kMaxAim);
}

int ResultCoins(int score, int turn, int luckyBonuses, int allClears, int brokenBricks) {
  if (brokenBricks < 1) return 0;
  float value = static_cast<float>(score) * rewards::kBrickBallCoinsPerPoint +
                static_cast<float>(turn) * rewards::kBrickBallCoinsPerTurn +
                static_cast<float>(luckyBonuses) * rewards::kBrickBallCoinsPerBonus +
                static_cast<float>(allClears) * rewards::kBrickBallCoinsPerBonus;
  if (!(value > 0)) return 0;
  // The limit is the largest float below 2^31; casting anything bigger to int is undefined.
  return value >= 2147483520.0f ? 2147483647 : static_cast<int>(value);
}

bool SavedGameValid(int turn, int score, int maxTurn) {
  if (turn < 0 || turn > maxTurn || score < 0) return false;
  // Turn 9 allows up to (9 + 1) * 7800 = 78,000 points.
  return static_cast<long long>(score) <= (static_cast<long long>(turn) + 1) * kMaxTurnScore;
}

}  // namespace mg::brickball::rules
