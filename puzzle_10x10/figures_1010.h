#pragma once
// The 30 figures a slot can offer, each a grid of 0 and 1 (row 0 on top, column 0 on the left).
#include <array>
#include <cstddef>
#include <vector>

namespace mg {

struct Figure1010 {
  int rows = 0;
  int columns = 0;
  std::vector<int> cells;  // rows * columns values, top row first

  int At(int row, int column) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
  int CellCount() const;
};

// The cell (row, column) a figure is held and placed by: (floor((rows-1)/2), floor((columns-1)/2)).
struct FigureCenter {
  int row = 0;
  int column = 0;
  bool operator==(const FigureCenter&) const = default;
};
FigureCenter FindCenterIndex(int rows, int columns);

class Figures1010 {
 public:
  static constexpr int kCount = 30;
  static const std::array<Figure1010, kCount>& Figures();
};

}  // namespace mg
