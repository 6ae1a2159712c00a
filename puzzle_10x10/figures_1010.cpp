/*
 * Keeps the figures as short text layouts and parses them into grids on the first call of Figures;
 * later calls return the same table.
 */
#include "puzzle_10x10/figures_1010.h"

#include <algorithm>
#include <string>

namespace mg {
namespace {

// Rows separated by '/', read top row first.
Figure1010 Parse(const std::string& rowsText) {
  Figure1010 f;
  for (char ch : rowsText) {
    if (ch == '/') {
      ++f.rows;
      continue;
    }
    f.cells.push_back(ch == '1' ? 1 : 0);
  }
  // Slashes stand only between rows, so the last row is counted here. Even "1" gets one row, which
  // keeps the division below from zero.
  ++f.rows;
  // Every row of a layout must have the same length: "10/10/11" has 6 cells in 3 rows, so 2
  // columns.
  f.columns = static_cast<int>(f.cells.size()) / f.rows;
  return f;
}

}  // namespace

int Figure1010::CellCount() const { return static_cast<int>(std::count(cells.begin(), cells.end(), 1)); }

// Integer division rounds down, so 2 rows by 3 columns gives (0, 1).
FigureCenter FindCenterIndex(int rows, int columns) { return {(rows - 1) / 2, (columns - 1) / 2}; }

const std::array<Figure1010, Figures1010::kCount>& Figures1010::Figures() {
  static const std::array<Figure1010, kCount> table = [] {
    // The position in this list is the index that FiguresItem::Init takes, so reordering changes
    // what an index means.
    const char* layouts[kCount] = {
        "1",           "11",          "111",         "1111",        "1/1",
        "1/1/1",       "1/1/1/1",     "10/11",       "01/11",       "11/01",
        "11/10",       "11/11",       "100/111",     "001/111",     "10/10/11",
        "01/01/11",    "11/01/01",    "11/10/10",    "011/110",     "110/011",
        "01/11/10",    "10/11/01",    "010/111",     "111/010",     "10/11/10",
        "01/11/01",    "100/100/111", "111/001/001", "001/001/111", "111/100/100",
    };
    std::array<Figure1010, kCount> out;
    for (int i = 0; i < kCount; ++i) out[static_cast<size_t>(i)] = Parse(layouts[i]);
    return out;
  }();
  return table;
}

}  // namespace mg
