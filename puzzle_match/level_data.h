#pragma once
// A puzzle-match level as its file "Levels/<n>" (or "Levels/timeLessModel_<n>") states it:
//
//   {"description": "收集 20 个红色", "moves": 20, "colors": 5,
//    "goals": {"score": 3000, "collect": [{"color": 0, "count": 20}], "ice": true},
//    "stars": [1500, 3000, 5000],
//    "layout": ["........", ".#....#.", "..1221..", ...]}
//
// Layout rows run top to bottom, one character a cell: '.' a plain cell, '#' a hole, '1' to
// '9' a cell under that many layers of ice. A challenge level has "timeLimit" (seconds)
// instead of "moves".
#include <optional>
#include <string>
#include <vector>

#include "lobby/level_modes.h"
#include "puzzle_match/match_board.h"

namespace mg::puzzlematch {

struct CollectGoal {
  int color = 0;
  int count = 0;
};

struct LevelData {
  std::string description;
  int moves = 0;          // 0: no move limit
  float timeLimit = 0;    // 0: no clock
  int colors = 5;
  int scoreGoal = 0;
  std::vector<CollectGoal> collect;
  bool clearIce = false;
  int stars[3] = {0, 0, 0};
  std::vector<std::string> layout;

  // The empty board of the layout: holes and ice, no pieces yet.
  Board MakeBoard() const;
  bool HasGoal() const { return scoreGoal > 0 || !collect.empty() || clearIce; }
};

inline constexpr int kMinBoardSide = 5;
// Challenge files are numbered 1 to kChallengeLevels; a round plays one drawn at random.
inline constexpr int kChallengeLevels = LevelModes::kChallengeLevels;
inline constexpr int kMaxBoardSide = 9;
inline constexpr int kMaxMoves = 999;
inline constexpr int kMaxSeconds = 3600;
inline constexpr int kMaxScoreGoal = 10'000'000;
inline constexpr int kMaxCollectCount = 999;

// nullopt, with the reason logged, for anything that is not a playable level: a number out of
// its range, a board with no line of three a swap could make, a level of moves without a goal.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& name);
// What the player is told when a level cannot be read.
inline constexpr const char* kMissingLevelText = "不存在此关卡，请稍后重试。";

// The resource "Levels/<n>" or "Levels/timeLessModel_<n>".
std::string LevelResource(int number, bool challenge);
std::optional<LevelData> LoadLevel(int number, bool challenge);

}  // namespace mg::puzzlematch
