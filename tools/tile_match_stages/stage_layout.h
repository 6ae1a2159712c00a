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
  // Piles in a band under the main stack, in mirrored pairs (0, 2 or 4): each tile lies on the
  // one below, half a tile to the side, so a pile shows one free tile at a time.
  int piles = 0;
  int pileHeight = 0;
};

// A stage with the tile count rounded down to a multiple of 3 (tiles that carry nothing are
// taken off the top, in mirrored pairs where it can), layers of one size, left-right mirrored.
MiruStage MakeStage(int number, const LayoutDef& def);

// Candidate layouts for the shipped set, index 0 .. poolSize - 1: sizes and depth grow with the
// index, shapes and densities vary.
LayoutDef CandidateLayout(int index, int poolSize);

// Every tile above the bottom layer lies on four tiles of the layer below.
bool EveryTileRestsOnFour(const MiruStage& stage);

// What the screen shows agrees with the cover test: every tile above the bottom lies on at
// least one tile, and a tile that overlaps one two or more layers below it lies on a tile that
// overlaps that one too, so the lower tile reads as covered for as long as anything overlaps it.
bool ShowsFreeOnlyWhenUncovered(const MiruStage& stage);

}  // namespace mg::stagegen
