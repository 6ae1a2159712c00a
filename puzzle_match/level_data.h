#pragma once
// A puzzle-match level as its file "Levels/<n>" (or "Levels/timeLessModel_<n>") states it:
//
//   {"description": "收集 20 个红色", "moves": 20, "colors": 5,
//    "goals": {"score": 3000, "collect": [{"color": 0, "count": 20}], "ice": true,
//              "crates": true, "chains": true, "ingredients": 3},
//    "stars": [1500, 3000, 5000],
//    "layout": ["........", ".#....#.", "..1221..", ...],
//    "obstacles": [{"type": "crate", "layers": 2, "cells": [[3, 4], [4, 4]]},
//                  {"type": "chain", "cells": [[0, 2]]},
//                  {"type": "ingredient", "cells": [[5, 0]]}]}
//
// Layout rows run top to bottom, one character a cell: '.' a plain cell, '#' a hole, '1' to
// '9' a cell under that many layers of ice. Obstacles name their cells as [column, row]: a
// crate of 1 to 3 layers (default 1) fills its cell, a chain holds the piece of its cell, an
// ingredient starts in its cell. No cell holds two of them, or one on ice. Goals: "score" to
// reach, pieces of a colour to "collect", and true for "ice", "crates" or "chains" to clear
// them all; "ingredients" is how many must fall out of the bottom row (those not on the board
// at the start drop in with the refills, as many at once as start on it, at least one). A
// challenge level has "timeLimit" (seconds) instead of "moves" and needs no goal.
//
// A level is refused, with its reason logged, when a number is out of its range, a name
// (obstacle type, goal) is unknown, the board has no line of three a swap could make, a level
// of moves has no goal, or a goal cannot be reached: crates that the moves could not break
// (kCrateLayersPerMove each), a chain on a cell no line of three passes, an ingredient with
// no column to fall out of.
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
  bool clearCrates = false;
  bool clearChains = false;
  int ingredients = 0;  // to bring down
  struct Crate {
    Cell cell;
    int layers = 1;
  };
  std::vector<Crate> crates;
  std::vector<Cell> chains;
  std::vector<Cell> ingredientCells;  // where ingredients start
  int stars[3] = {0, 0, 0};
  std::vector<std::string> layout;

  // The board of the layout: holes, ice, crates, chains and the starting ingredients, no
  // other pieces yet.
  Board MakeBoard() const;
  bool HasGoal() const { return scoreGoal > 0 || !collect.empty() || clearIce || clearCrates || clearChains || ingredients > 0; }
};

inline constexpr int kMinBoardSide = 5;
// Challenge files are numbered 1 to kChallengeLevels; a round plays one drawn at random.
inline constexpr int kChallengeLevels = LevelModes::kChallengeLevels;
inline constexpr int kMaxBoardSide = 9;
inline constexpr int kMaxMoves = 999;
inline constexpr int kMaxSeconds = 3600;
inline constexpr int kMaxScoreGoal = 10'000'000;
inline constexpr int kMaxCollectCount = 999;
inline constexpr int kMaxIngredients = 99;
// The crate layers a level may ask one move to break: the cells beside a line of three. More
// than that every move needs specials and luck, so such a level is refused.
inline constexpr int kCrateLayersPerMove = 8;

// nullopt, with the reason logged, for anything that is not a playable level: a number out of
// its range, a board with no line of three a swap could make, a level of moves without a goal.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& name);
// What the player is told when a level cannot be read.
inline constexpr const char* kMissingLevelText = "不存在此关卡，请稍后重试。";

// The resource "Levels/<n>" or "Levels/timeLessModel_<n>".
std::string LevelResource(int number, bool challenge);
std::optional<LevelData> LoadLevel(int number, bool challenge);

}  // namespace mg::puzzlematch
