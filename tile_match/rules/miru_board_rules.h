#pragma once
// The board rules the game and the stage generator share: the layer grids, the cover test,
// where a tile sits, the deal of colours in threes and what the tray does when a tile lands.
#include <functional>
#include <vector>

#include "tile_match/rules/miru_stage.h"
#include "tile_match/rules/miru_type.h"

namespace mg {

// A random integer in [minInclusive, maxExclusive): the game passes its seeded source, the
// generator one of its own.
using MiruRangeDraw = std::function<int(int minInclusive, int maxExclusive)>;

// One layer's cells, indexed [column, row]. Reads outside the grid answer 0 and writes
// outside it are ignored, so no stage can make the cover test read out of bounds.
class MiruGrid {
 public:
  MiruGrid() = default;
  MiruGrid(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int At(int x, int y) const { return Contains(x, y) ? cells_[Index(x, y)] : 0; }
  void Set(int x, int y, int value);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_ = 0;
  int height_ = 0;
  std::vector<int> cells_;
};

// One grid per layer in stage order, cell i of "data" at [i mod width, i div width]; entries
// past width x height are left out.
std::vector<MiruGrid> BuildGrids(const MiruStage& stage);

// The cover test: a tile is free when none of the four cells diagonally next to it in the
// layer directly above holds a tile. Tiles of the top layer are always free.
bool IsTileFree(const std::vector<MiruGrid>& grids, int layer, int x, int y);
// The cells of the layer above that the cover test reads for a tile (up to four; none for the
// top layer), so a player that tracks covers itself agrees with the test.
struct MiruCell {
  int x = 0;
  int y = 0;
};
std::vector<MiruCell> CoverCells(const std::vector<MiruGrid>& grids, int layer, int x, int y);

// Anchored position of a tile in its layer's parent, in integers as the layers are laid out:
// cells are tileSize + gap apart, row 0 lowest.
struct MiruCellPos {
  int x = 0;
  int y = 0;
};
MiruCellPos TilePosition(int col, int row, int width, int height, int tileSize = 50, int gap = 10);

// For every third k below total one colour drawn from the six, three times, then shuffled by a
// fresh random key per entry. The length is total rounded up to a multiple of 3.
std::vector<MiruType> GenerateBlocks(int total, const MiruRangeDraw& draw);

struct MiruDealtTile {
  int layer = 0;  // index, id - 1
  int id = 1;
  int x = 0;
  int y = 0;
  MiruType type = MiruType::red;
};
// Every tile of the stage in file order (layer by layer, cell by cell), each given a colour
// drawn uniformly from those left of GenerateBlocks.
std::vector<MiruDealtTile> DealStage(const MiruStage& stage, const MiruRangeDraw& draw);

// The tray after a tile has landed (tray holds its colour last, in arrival order): which
// entries vanish (every colour with three or more), and whether the stage is lost (more than
// five left) or won (the board is empty and it is not lost).
struct MiruTrayOutcome {
  std::vector<int> vanished;  // indexes into the tray, in tray order per colour group
  bool lost = false;
  bool won = false;
};
MiruTrayOutcome ResolveTray(const std::vector<MiruType>& tray, bool boardEmpty);
inline constexpr int kMiruTrayLimit = 5;  // a sixth unmatched tile loses

}  // namespace mg
