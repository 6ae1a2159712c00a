#pragma once
// Lays out the stages. Tiles are two cells wide and every layer sits half a tile up and to the
// side of the one below (layer L uses the cells whose column and row have the parity of L), so
// a tile overlaps exactly the four diagonal cells of the neighbouring layers that the cover
// test reads. Every tile above the bottom rests on four tiles, which keeps what the player
// sees and what the rules say in step: a tile that is not darkened has nothing on top of it.
#include <cstdint>
#include <string>
#include <vector>

#include "tile_match/rules/miru_stage.h"

namespace mg::stagegen {

enum class Shape { Rectangle, Diamond, Ring, Cross, Hourglass, Columns, Rounded, Heart };
std::string ShapeName(Shape shape);

struct LayoutDef {
  int columns = 3;  // tiles per row of the bottom layer
  int rows = 3;
  int depth = 1;    // layers
  Shape shape = Shape::Rectangle;
  float density = 1;  // share of the possible tiles each upper layer keeps
  uint64_t seed = 1;
};

// A stage with the tile count rounded down to a multiple of 3 (tiles that carry nothing are
// taken off the top, in mirrored pairs where it can), layers of one size, left-right mirrored.
MiruStage MakeStage(int number, const LayoutDef& def);

// Candidate layouts for the shipped set, index 0 .. poolSize - 1: sizes and depth grow with the
// index, shapes and densities vary.
LayoutDef CandidateLayout(int index, int poolSize);

// Every tile above the bottom layer lies on four tiles of the layer below.
bool EveryTileRestsOnFour(const MiruStage& stage);

}  // namespace mg::stagegen
