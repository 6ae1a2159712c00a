/*
 * Computes the game's rules on plain data, without engine objects. BuildGrids turns a stage's
 * layers into grids, IsTileFree looks at the layer above through CoverCells, DealStage places the
 * colours made by GenerateBlocks, and ResolveTray judges the tray after a landing. Randomness
 * comes in through the draw argument, so the same sequence of draws gives the same deal.
 */
#include "tile_match/rules/miru_board_rules.h"

#include <algorithm>
#include <limits>

namespace mg {

MiruGrid::MiruGrid(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void MiruGrid::Set(int x, int y, int value) {
  // Writes outside the grid are dropped, so callers need not check the cell first.
  if (Contains(x, y)) cells_[Index(x, y)] = value;
}

std::vector<MiruGrid> BuildGrids(const MiruStage& stage) {
  std::vector<MiruGrid> grids;
  grids.reserve(stage.layers.size());
  for (const MiruLayer& layer : stage.layers) {
    MiruGrid grid(layer.width, layer.height);
    if (layer.width > 0) {
      // Surplus data is cut off and missing data leaves zeros. Cells run row by row: in a layer 4
      // wide, entry 6 is column 2, row 1.
      size_t cells = std::min(layer.data.size(), static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height()));
      for (size_t i = 0; i < cells; ++i)
        grid.Set(static_cast<int>(i % static_cast<size_t>(layer.width)), static_cast<int>(i / static_cast<size_t>(layer.width)),
                 layer.data[i]);
    }
    grids.push_back(std::move(grid));
  }
  return grids;
}

std::vector<MiruCell> CoverCells(const std::vector<MiruGrid>& grids, int layer, int x, int y) {
  std::vector<MiruCell> cells;
  // The top layer has nothing above it, so the list is empty and IsTileFree answers true.
  if (layer < 0 || layer + 1 >= static_cast<int>(grids.size())) return cells;
  const MiruGrid& upper = grids[static_cast<size_t>(layer) + 1];
  const int w = upper.width();
  const int h = upper.height();
  // Neighbours beyond the upper layer's edge are left out: cell 0, 0 under a 5 by 5 layer has just
  // 1, 1 to check.
  if (x > 0 && y > 0) cells.push_back({x - 1, y - 1});
  if (x < w - 1 && y > 0) cells.push_back({x + 1, y - 1});
  if (x > 0 && y < h - 1) cells.push_back({x - 1, y + 1});
  if (x < w - 1 && y < h - 1) cells.push_back({x + 1, y + 1});
  return cells;
}

bool IsTileFree(const std::vector<MiruGrid>& grids, int layer, int x, int y) {
  std::vector<MiruCell> cells = CoverCells(grids, layer, x, y);
  if (cells.empty()) return true;
  const MiruGrid& upper = grids[static_cast<size_t>(layer) + 1];
  for (MiruCell c : cells)
    if (upper.At(c.x, c.y) != 0) return false;
  return true;
}

MiruCellPos TilePosition(int col, int row, int width, int height, int tileSize, int gap) {
  // With tiles of 50 and a gap of 10, column 2, row 1 of a 5 by 5 layer gives x = 120 + 25 - 125 =
  // 20 and y = 60 - 125 - 25 = -90.
  return {col * (tileSize + gap) + tileSize / 2 - (width * tileSize) / 2,
          row * (tileSize + gap) - (height * tileSize) / 2 - tileSize / 2};
}

std::vector<MiruType> GenerateBlocks(int total, const MiruRangeDraw& draw) {
  std::vector<MiruType> colours;
  // Colours come in whole threes, so a total of 10 yields 12 entries.
  for (int k = 0; k < total; k += 3) {
    auto type = static_cast<MiruType>(draw(0, kMiruTypeCount));
    colours.insert(colours.end(), 3, type);
  }
  std::vector<std::pair<int, MiruType>> keyed;
  keyed.reserve(colours.size());
  for (MiruType type : colours) keyed.emplace_back(draw(0, std::numeric_limits<int>::max()), type);
  // Sorting by random keys shuffles the list; the stable sort keeps equal keys in a fixed order,
  // so a deal can be repeated.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) colours[i] = keyed[i].second;
  return colours;
}

std::vector<MiruDealtTile> DealStage(const MiruStage& stage, const MiruRangeDraw& draw) {
  std::vector<MiruType> colours = GenerateBlocks(CountTiles(stage), draw);
  std::vector<MiruDealtTile> tiles;
  for (size_t l = 0; l < stage.layers.size(); ++l) {
    const MiruLayer& layer = stage.layers[l];
    if (layer.width <= 0) continue;
    for (size_t i = 0; i < layer.data.size(); ++i) {
      if (layer.data[i] == 0 || colours.empty()) continue;
      int j = draw(0, static_cast<int>(colours.size()));
      // Keeps the index valid even if draw returns its upper bound.
      j = std::clamp(j, 0, static_cast<int>(colours.size()) - 1);
      tiles.push_back({static_cast<int>(l), layer.id, static_cast<int>(i % static_cast<size_t>(layer.width)),
                       static_cast<int>(i / static_cast<size_t>(layer.width)), colours[static_cast<size_t>(j)]});
      // A used colour leaves the pool, so a tile count divisible by 3 deals every colour in full
      // threes.
      colours.erase(colours.begin() + j);
    }
  }
  return tiles;
}

MiruTrayOutcome ResolveTray(const std::vector<MiruType>& tray, bool boardEmpty) {
  MiruTrayOutcome outcome;
  std::vector<MiruType> order;
  for (MiruType type : tray)
    if (std::find(order.begin(), order.end(), type) == order.end()) order.push_back(type);
  for (MiruType type : order) {
    std::vector<int> group;
    for (size_t i = 0; i < tray.size(); ++i)
      if (tray[i] == type) group.push_back(static_cast<int>(i));
    // The whole group goes, even beyond three. For a tray A, B, A, A the indexes 0, 2, 3 vanish
    // and one tile is left.
    if (group.size() >= 3) outcome.vanished.insert(outcome.vanished.end(), group.begin(), group.end());
  }
  int left = static_cast<int>(tray.size() - outcome.vanished.size());
  // Judged after the removal, so a tile that completes a three can save a full tray.
  outcome.lost = left > kMiruTrayLimit;
  // An empty board wins even with tiles left in the tray, as long as they are within the limit.
  outcome.won = !outcome.lost && boardEmpty;
  return outcome;
}

}  // namespace mg
