#pragma once
// The stage file "KORVMaps": an array of stages, each a stack of layers (bottom first) whose
// cells say where tiles lie. Reading and checking it needs no runtime, so the stage generator
// uses the very same code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct MiruLayer {
  int id = 0;      // 1 for the bottom layer, counting up in array order
  int width = 0;   // cells per row
  int height = 0;  // rows
  std::vector<int> data;  // row by row from row 0; 0 = empty, anything else = a tile
};

struct MiruStage {
  int stage = 0;
  std::vector<MiruLayer> layers;
};

// Parses the whole file. A text that is not an array of stage objects with the exact keys
// gives nullopt and the reason in *error.
std::optional<std::vector<MiruStage>> ParseStages(std::string_view json, std::string* error);
std::string WriteStages(const std::vector<MiruStage>& stages);

// Why the stage cannot be played safely, or empty when it can: every layer has a positive
// size, no more cells than it declares, its id in order, and is no larger than the layer
// above it (the cover test reads the upper layer at this layer's coordinates), the stack is at
// most maxLayers deep and holds at least one tile.
std::string CheckStage(const MiruStage& stage, int maxLayers);

int CountTiles(const MiruStage& stage);

}  // namespace mg
