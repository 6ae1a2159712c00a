// The tile-match stage reader and its check on any bytes; a stage the check lets through is
// dealt and played a little with the game's own rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tile_match/rules/miru_board_rules.h"
#include "tile_match/rules/miru_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto stages = mg::ParseStages(text, nullptr);
  if (!stages) return 0;
  uint32_t state = 2166136261u;
  for (size_t i = 0; i < size; ++i) state = (state ^ data[i]) * 16777619u;
  mg::MiruRangeDraw draw = [&state](int lo, int hi) {
    state = state * 1664525u + 1013904223u;
    return hi > lo ? lo + static_cast<int>(state % static_cast<uint32_t>(hi - lo)) : lo;
  };
  for (const mg::MiruStage& stage : *stages) {
    if (!mg::CheckStage(stage, 10).empty()) continue;
    std::vector<mg::MiruGrid> grids = mg::BuildGrids(stage);
    std::vector<mg::MiruType> tray;
    for (const mg::MiruDealtTile& tile : mg::DealStage(stage, draw)) {
      if (!mg::IsTileFree(grids, tile.layer, tile.x, tile.y)) continue;
      grids[static_cast<size_t>(tile.layer)].Set(tile.x, tile.y, 0);
      tray.push_back(tile.type);
      mg::MiruTrayOutcome outcome = mg::ResolveTray(tray, false);
      if (outcome.lost) break;
      for (auto it = outcome.vanished.rbegin(); it != outcome.vanished.rend(); ++it) tray.erase(tray.begin() + *it);
    }
  }
  return 0;
}
