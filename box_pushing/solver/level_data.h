#pragma once
// A box-pushing level as its file lists it: four unit lists in file order.
//
// Cells: x is the column and grows to the right, y is the row and grows upwards on screen, so
// a move UP is (0, +1). The level file stores them swapped (attribute "y" = column, "x" = row);
// only the XML reader and writer deal with that.
#include <cstdint>
#include <vector>

namespace mg::boxlevels {

enum class UnitType : int32_t { Role = 0, Block = 1, Box = 2, Target = 3 };

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct LevelData {
  std::vector<Cell> blocks;
  std::vector<Cell> roles;
  std::vector<Cell> boxes;
  std::vector<Cell> targets;
  friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace mg::boxlevels
