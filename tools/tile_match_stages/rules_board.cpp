/*
 * Keeps one deal in play as layer grids, a list of free tiles and a tray, and changes them
 * together. The constructor works out once which tiles each tile lies on, so a take retests only
 * those instead of the whole board. Take pushes a snapshot that Undo pops, so takes are undone
 * strictly last first.
 */
#include "tools/tile_match_stages/rules_board.h"

#include <algorithm>
#include <array>
#include <map>

namespace mg::stagegen {

RulesBoard::RulesBoard(const MiruStage& stage, const std::vector<MiruDealtTile>& deal)
    : deal_(deal), grids_(BuildGrids(stage)), under_(deal.size()), freeAt_(deal.size(), -1), left_(static_cast<int>(deal.size())) {
  std::map<std::array<int, 3>, int> at;
  for (size_t i = 0; i < deal_.size(); ++i) at[{deal_[i].layer, deal_[i].x, deal_[i].y}] = static_cast<int>(i);
  for (size_t j = 0; j < deal_.size(); ++j)
    for (MiruCell c : CoverCells(grids_, deal_[j].layer, deal_[j].x, deal_[j].y))
      if (auto it = at.find({deal_[j].layer + 1, c.x, c.y}); it != at.end())
        under_[static_cast<size_t>(it->second)].push_back(static_cast<int>(j));
  for (int i = 0; i < tileCount(); ++i)
    if (FreeNow(i)) AddFree(i);
}

bool RulesBoard::FreeNow(int tile) const {
  const MiruDealtTile& t = deal_[static_cast<size_t>(tile)];
  return grids_[static_cast<size_t>(t.layer)].At(t.x, t.y) != 0 && IsTileFree(grids_, t.layer, t.x, t.y);
}

void RulesBoard::AddFree(int tile) {
  if (freeAt_[static_cast<size_t>(tile)] >= 0) return;
  freeAt_[static_cast<size_t>(tile)] = static_cast<int>(free_.size());
  free_.push_back(tile);
}

void RulesBoard::RemoveFree(int tile) {
  int pos = freeAt_[static_cast<size_t>(tile)];
  if (pos < 0) return;
  // The last entry fills the gap, so nothing has to shift: removing 4 from {4, 7, 9} leaves {9,
  // 7}. When the tile is itself the last entry, its -1 must be written after freeAt_[last].
  int last = free_.back();
  free_[static_cast<size_t>(pos)] = last;
  freeAt_[static_cast<size_t>(last)] = pos;
  free_.pop_back();
  freeAt_[static_cast<size_t>(tile)] = -1;
}

int RulesBoard::WouldFree(int tile) {
  const MiruDealtTile& t = deal_[static_cast<size_t>(tile)];
  MiruGrid& grid = grids_[static_cast<size_t>(t.layer)];
  int value = grid.At(t.x, t.y);
  // The cell is emptied only for the count and then put back; the free list and the tray are not
  // touched.
  grid.Set(t.x, t.y, 0);
  int freed = 0;
  for (int j : under_[static_cast<size_t>(tile)]) freed += FreeNow(j) ? 1 : 0;
  grid.Set(t.x, t.y, value);
  return freed;
}

void RulesBoard::Take(int tile) {
  history_.push_back({tile, tray_, lost_, won_});
  const MiruDealtTile& t = deal_[static_cast<size_t>(tile)];
  grids_[static_cast<size_t>(t.layer)].Set(t.x, t.y, 0);
  RemoveFree(tile);
  --left_;
  for (int j : under_[static_cast<size_t>(tile)])
    if (FreeNow(j)) AddFree(j);
  tray_.push_back(t.type);
  // left_ is already lowered here, so the rule learns whether this was the last tile.
  MiruTrayOutcome outcome = ResolveTray(tray_, left_ == 0);
  std::vector<MiruType> kept;
  for (size_t k = 0; k < tray_.size(); ++k)
    if (std::find(outcome.vanished.begin(), outcome.vanished.end(), static_cast<int>(k)) == outcome.vanished.end())
      kept.push_back(tray_[k]);
  tray_ = std::move(kept);
  lost_ = outcome.lost;
  won_ = outcome.won;
}

void RulesBoard::Undo() {
  if (history_.empty()) return;
  Step step = std::move(history_.back());
  history_.pop_back();
  const MiruDealtTile& t = deal_[static_cast<size_t>(step.tile)];
  grids_[static_cast<size_t>(t.layer)].Set(t.x, t.y, 1);
  // The tile lies on these again, so none of them can be free; RemoveFree ignores those that
  // another tile still covered.
  for (int j : under_[static_cast<size_t>(step.tile)]) RemoveFree(j);
  AddFree(step.tile);
  ++left_;
  tray_ = std::move(step.tray);
  lost_ = step.lost;
  won_ = step.won;
}

}  // namespace mg::stagegen
