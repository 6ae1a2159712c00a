#pragma once
// A stage in play, as it is kept across a visit to the lobby: which stage (and a signature of
// its layout, so a changed stage file is noticed), the tiles left on the board, in the tray and
// in the holding row, the undo still possible, and the tools and the revive this stage has used.
// Kept as one JSON object (the store is tile_match/miru_run_store.h); reading and checking it
// needs no runtime.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tile_match/rules/miru_stage.h"
#include "tile_match/rules/miru_type.h"

namespace mg {

inline constexpr int kMiruRunTools = 3;  // move out, undo, shuffle

struct MiruKeptTile {
  int layer = 0;  // index, id - 1
  int x = 0;
  int y = 0;
  MiruType type = MiruType::red;
  bool operator==(const MiruKeptTile&) const = default;
};

struct MiruRun {
  int level = 0;         // index into the stage file
  uint32_t stageSign = 0;  // MiruStageSign of that stage
  std::vector<MiruKeptTile> board;
  std::vector<MiruKeptTile> tray;  // in arrival order
  std::vector<MiruKeptTile> hold;  // in the order they left the tray
  int undo = -1;  // the tray entry the undo would put back, or -1
  std::array<bool, kMiruRunTools> used{};
  bool revived = false;
  bool operator==(const MiruRun&) const = default;
};

// A signature of the stage's layers (ids, sizes and cells): a stage file that changed under a
// kept run gives another.
uint32_t MiruStageSign(const MiruStage& stage);

void WriteRun(const MiruRun& run, nlohmann::json& object);
// Nothing (and the reason in *why) for an object that is not a run: a field missing or out of
// range, a tray fuller than a stage allows.
std::optional<MiruRun> ReadRun(const nlohmann::json& object, std::string* why);

// Why the run cannot go on on this stage, or empty when it can: the signature differs, a tile
// lies on no cell of the stage or two on one cell, or nothing is left to take.
std::string CheckRunFits(const MiruRun& run, const MiruStage& stage);

}  // namespace mg
