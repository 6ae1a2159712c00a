/*
 * Turns a stage in play into a JSON object and back, and decides whether a run read back can still
 * go on. ReadRun judges the object alone, by presence, kind and range of its fields, and gives a
 * complete run or none. CheckRunFits comes second and needs the stage, because only its grids tell
 * whether a tile's position exists. MiruStageSign links the two: the number stored with the run
 * must come from it, or the comparison refuses the run.
 */
#include "tile_match/rules/miru_run.h"

#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "tile_match/rules/miru_board_rules.h"

namespace mg {
namespace {

using nlohmann::json;

// Far above what a stage holds; a longer list is damaged.
constexpr size_t kMaxTiles = 4000;
// More than the nine holding slots the scene lays out, so a full row still reads back.
constexpr size_t kMaxHeld = 16;
constexpr int64_t kMaxCoordinate = 999;
constexpr int64_t kMaxLevel = 100000;

bool IntIn(const json& v, int64_t min, int64_t max) {
  // A number past the int64 range is held unsigned: read signed, it would wrap into range.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX)) return false;
  return v.get<int64_t>() >= min && v.get<int64_t>() <= max;
}

json WriteTiles(const std::vector<MiruKeptTile>& tiles) {
  json out = json::array();
  // Four bare numbers without keys, so ReadTiles depends on this order: a green tile on layer 0 at
  // x 3, y 5 becomes [0,3,5,2].
  for (const MiruKeptTile& t : tiles) out.push_back({t.layer, t.x, t.y, static_cast<int>(t.type)});
  return out;
}

// Appends to *out as it goes, so a refused list may leave some tiles behind; ReadRun then drops
// the whole run.
bool ReadTiles(const json& j, const char* key, size_t max, std::vector<MiruKeptTile>* out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() > max) return false;
  for (const json& t : *it) {
    if (!t.is_array() || t.size() != 4 || !IntIn(t[0], 0, kMaxCoordinate) || !IntIn(t[1], 0, kMaxCoordinate) ||
        !IntIn(t[2], 0, kMaxCoordinate) || !IntIn(t[3], 0, kMiruTypeCount - 1))
      return false;
    out->push_back({t[0].get<int>(), t[1].get<int>(), t[2].get<int>(), static_cast<MiruType>(t[3].get<int>())});
  }
  return true;
}

}  // namespace

uint32_t MiruStageSign(const MiruStage& stage) {
  // FNV-1a over every number that shapes the board.
  uint32_t h = 2166136261u;
  auto add = [&h](int64_t v) {
    // Takes the low byte first by shifting, so the result does not depend on the byte order of the
    // machine.
    for (int byte = 0; byte < 8; ++byte) h = (h ^ static_cast<uint8_t>(v >> (8 * byte))) * 16777619u;
  };
  add(static_cast<int64_t>(stage.layers.size()));
  for (const MiruLayer& layer : stage.layers) {
    add(layer.id);
    add(layer.width);
    add(layer.height);
    // The cell count goes in before the cells, so moving a cell from the end of one layer to the
    // start of the next changes the sequence.
    add(static_cast<int64_t>(layer.data.size()));
    for (int cell : layer.data) add(cell);
  }
  return h;
}

void WriteRun(const MiruRun& run, json& object) {
  object = {{"level", run.level},
            {"sign", run.stageSign},
            {"board", WriteTiles(run.board)},
            {"tray", WriteTiles(run.tray)},
            {"hold", WriteTiles(run.hold)},
            {"undo", run.undo},
            {"used", run.used},
            {"revived", run.revived}};
}

std::optional<MiruRun> ReadRun(const json& j, std::string* why) {
  auto fail = [why](const char* reason) -> std::optional<MiruRun> {
    if (why) *why = reason;
    return std::nullopt;
  };
  MiruRun run;
  auto level = j.find("level");
  if (level == j.end() || !IntIn(*level, 0, kMaxLevel)) return fail("level");
  run.level = level->get<int>();
  auto sign = j.find("sign");
  if (sign == j.end() || !IntIn(*sign, 0, UINT32_MAX)) return fail("sign");
  run.stageSign = sign->get<uint32_t>();
  if (!ReadTiles(j, "board", kMaxTiles, &run.board)) return fail("board");
  // A sixth unmatched tile ends the stage: a kept tray holds five at most.
  if (!ReadTiles(j, "tray", kMiruTrayLimit, &run.tray)) return fail("tray");
  if (!ReadTiles(j, "hold", kMaxHeld, &run.hold)) return fail("hold");
  auto undo = j.find("undo");
  // The upper bound depends on the tray, which must be read before this. Three tray tiles allow -1
  // to 2, an empty tray only -1.
  if (undo == j.end() || !IntIn(*undo, -1, static_cast<int64_t>(run.tray.size()) - 1)) return fail("undo");
  run.undo = undo->get<int>();
  auto used = j.find("used");
  if (used == j.end() || !used->is_array() || used->size() != run.used.size()) return fail("used");
  for (size_t i = 0; i < run.used.size(); ++i) {
    if (!(*used)[i].is_boolean()) return fail("used");
    run.used[i] = (*used)[i].get<bool>();
  }
  auto revived = j.find("revived");
  if (revived == j.end() || !revived->is_boolean()) return fail("revived");
  run.revived = revived->get<bool>();
  return run;
}

std::string CheckRunFits(const MiruRun& run, const MiruStage& stage) {
  if (run.stageSign != MiruStageSign(stage)) return "the stage has changed";
  std::vector<MiruGrid> grids = BuildGrids(stage);
  // One set for all three lists: a tile in the tray or holding row keeps the cell it came from, so
  // no other list may name that cell.
  std::set<std::tuple<int, int, int>> seen;
  for (const std::vector<MiruKeptTile>* tiles : {&run.board, &run.tray, &run.hold}) {
    for (const MiruKeptTile& t : *tiles) {
      if (t.layer >= static_cast<int>(grids.size()) || grids[static_cast<size_t>(t.layer)].At(t.x, t.y) == 0)
        return "a tile lies on no cell of the stage";
      if (!seen.insert({t.layer, t.x, t.y}).second) return "two tiles lie on one cell";
    }
  }
  // Tiles in the tray alone do not count, since they have already been taken.
  if (run.board.empty() && run.hold.empty()) return "no tile is left to take";
  return {};
}

}  // namespace mg
