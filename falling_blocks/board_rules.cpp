/*
 * Plain arithmetic on scores and row numbers, plus one scan of the grid through a callback;
 * nothing is kept between calls.
 */
#include "falling_blocks/board_rules.h"

namespace mg::ELuoSiBlockRules {

bool IsInsideMap(Vec2 position) { return position.x >= 0 && position.x < kMaxColumns && position.y >= 0; }

int LandingPoints(int rowsCleared) {
  if (rowsCleared <= 0) return kPointsPerPlainLanding;
  return kPointsPerRow * rowsCleared;
}

int LevelForScore(int score, int scoreStep) {
  if (scoreStep <= 0) return 0;
  return score / scoreStep;
}

std::vector<int> FindFullRows(const OccupiedFn& occupied) {
  std::vector<int> full;
  for (int row = 0; row < kMaxRows; ++row) {
    bool isFull = true;
    // The scan leaves a row at its first empty cell.
    for (int column = 0; column < kMaxColumns && isFull; ++column) isFull = occupied(column, row);
    if (isFull) full.push_back(row);
  }
  return full;
}

// With rows 3 and 5 cleared, a block in row 4 drops 1 row and one in row 7 drops 2.
int DropDistance(int row, const std::vector<int>& clearedRows) {
  if (row >= kNormalRows) return 0;
  int below = 0;
  for (int cleared : clearedRows)
    if (cleared < row) ++below;
  return below;
}

}  // namespace mg::ELuoSiBlockRules
