#pragma once
// The falling-blocks rules that need no scene: board size, scoring, levels, full rows and how
// far the blocks above cleared rows drop. The board model applies them to its block objects.
#include <functional>
#include <vector>

#include "runtime/math.h"

namespace mg::ELuoSiBlockRules {

constexpr int kMaxColumns = 10;
constexpr int kMaxRows = 22;
// Rows 20 and 21 lie above the playfield; a settled block in row 20 ends the game.
constexpr int kNormalRows = 20;
constexpr int kPointsPerRow = 1000;
// A landing that clears nothing still earns a little.
constexpr int kPointsPerPlainLanding = 20;
constexpr int kDefaultScoreStep = 5000;

// x in 0..9 and y >= 0; rows have no upper bound.
bool IsInsideMap(Vec2 position);

// Points for one landing that cleared `rowsCleared` rows.
int LandingPoints(int rowsCleared);

// The level a score reaches: score / scoreStep, truncated; 0 for a step that is not positive.
int LevelForScore(int score, int scoreStep);

// Rows 0..21 whose ten cells are all occupied, lowest first.
using OccupiedFn = std::function<bool(int column, int row)>;
std::vector<int> FindFullRows(const OccupiedFn& occupied);

// How many rows a block in `row` drops once `clearedRows` (ascending) are gone: the number of
// cleared rows below it. Rows at or above kNormalRows never move.
int DropDistance(int row, const std::vector<int>& clearedRows);

}  // namespace mg::ELuoSiBlockRules
