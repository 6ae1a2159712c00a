// The figure table: all 30 layouts with their sizes, centres and cell counts.
#include <gtest/gtest.h>

#include <string>

#include "puzzle_10x10/figures_1010.h"

namespace mg::test {
namespace {

// Writes the rows from index 0 on with a slash between them, such as "100/111" for 2 rows of 3, so
// a mismatch prints the whole shape.
std::string Layout(const Figure1010& f) {
  std::string out;
  for (int i = 0; i < f.rows; ++i) {
    if (i > 0) out += "/";
    for (int j = 0; j < f.columns; ++j) out += f.At(i, j) ? "1" : "0";
  }
  return out;
}

struct Row {
  int rows, columns;
  const char* cells;
  // Row first, then column: the bar four cells high has {1, 0}.
  FigureCenter center;
  int count;
};

// The position in this table is the figure's index, so the order matters as much as the shapes.
// Fewer than kCount entries would still compile and leave zeroed rows with a null cells pointer.
const Row kTable[Figures1010::kCount] = {
    {1, 1, "1", {0, 0}, 1},           {1, 2, "11", {0, 0}, 2},          {1, 3, "111", {0, 1}, 3},
    {1, 4, "1111", {0, 1}, 4},        {2, 1, "1/1", {0, 0}, 2},         {3, 1, "1/1/1", {1, 0}, 3},
    {4, 1, "1/1/1/1", {1, 0}, 4},     {2, 2, "10/11", {0, 0}, 3},       {2, 2, "01/11", {0, 0}, 3},
    {2, 2, "11/01", {0, 0}, 3},       {2, 2, "11/10", {0, 0}, 3},       {2, 2, "11/11", {0, 0}, 4},
    {2, 3, "100/111", {0, 1}, 4},     {2, 3, "001/111", {0, 1}, 4},     {3, 2, "10/10/11", {1, 0}, 4},
    {3, 2, "01/01/11", {1, 0}, 4},    {3, 2, "11/01/01", {1, 0}, 4},    {3, 2, "11/10/10", {1, 0}, 4},
    {2, 3, "011/110", {0, 1}, 4},     {2, 3, "110/011", {0, 1}, 4},     {3, 2, "01/11/10", {1, 0}, 4},
    {3, 2, "10/11/01", {1, 0}, 4},    {2, 3, "010/111", {0, 1}, 4},     {2, 3, "111/010", {0, 1}, 4},
    {3, 2, "10/11/10", {1, 0}, 4},    {3, 2, "01/11/01", {1, 0}, 4},    {3, 3, "100/100/111", {1, 1}, 5},
    {3, 3, "111/001/001", {1, 1}, 5}, {3, 3, "001/001/111", {1, 1}, 5}, {3, 3, "111/100/100", {1, 1}, 5},
};

TEST(Figures1010, EveryFigureHasItsLayoutCentreAndCellCount) {
  const auto& figures = Figures1010::Figures();
  for (int i = 0; i < Figures1010::kCount; ++i) {
    // The checks run in a loop, so the trace tells which figure failed.
    SCOPED_TRACE("figure " + std::to_string(i));
    const Figure1010& f = figures[static_cast<size_t>(i)];
    const Row& want = kTable[i];
    EXPECT_EQ(f.rows, want.rows);
    EXPECT_EQ(f.columns, want.columns);
    EXPECT_EQ(Layout(f), want.cells);
    // The centre comes from the size alone and may be an empty cell: figure 26, "100/100/111", has
    // it at {1, 1}, where the layout holds 0.
    EXPECT_EQ(FindCenterIndex(f.rows, f.columns), want.center);
    EXPECT_EQ(f.CellCount(), want.count);
  }
}

TEST(Figures1010, CentreIsZeroForSizesOneAndTwoAndOneForThreeAndFour) {
  EXPECT_EQ(FindCenterIndex(1, 2), (FigureCenter{0, 0}));
  // The table has no figure of 3 by 4; the call shows that each axis is worked out by itself, 3
  // and 4 both giving 1.
  EXPECT_EQ(FindCenterIndex(3, 4), (FigureCenter{1, 1}));
  EXPECT_EQ(FindCenterIndex(4, 1), (FigureCenter{1, 0}));
}

}  // namespace
}  // namespace mg::test
