/*
 * Turns a kept game into JSON and back, and refuses a damaged one as a whole. Write and Read must
 * agree on the order of the cell string and of the four entries of "falling". Read fills a local
 * run and returns it only after the last check, so a caller never gets half a game. It reads the
 * cells first, because the checks for full rows and for the falling shape look them up.
 */
#include "falling_blocks/eluosi_block_run_store.h"

#include <nlohmann/json.hpp>

#include "falling_blocks/shape_templates.h"
#include "runtime/art/palette.h"
#include "runtime/prefs.h"

namespace mg {
namespace {

constexpr int kColumns = ELuoSiBlockRules::kMaxColumns;
constexpr int kRows = ELuoSiBlockRules::kNormalRows;
constexpr int kColors = static_cast<int>(palette::kBlocks.size());

// A template name, or empty for none.
bool ShapeName(const nlohmann::json& j, const char* key, std::string& out) {
  // False for a missing key, a value that is not a string, or a name without a template; an empty
  // string passes, so "none" has to be written out and not left away.
  const auto v = j.find(key);
  if (v == j.end() || !v->is_string()) return false;
  out = v->get<std::string>();
  return out.empty() || ELuoSiBlockShapeTemplate(out);
}

}  // namespace

// Works from the template alone, with no scene object, so a kept shape can be checked before
// anything is built. With root (4, 10), the offset (1, 0) covers (5, 10) unturned, (4, 9) after
// one turn and (3, 10) after two.
std::vector<Vec2i> ELuoSiBlockRunStore::CellsOf(const ELuoSiBlockRun::Piece& piece) {
  std::vector<Vec2i> cells;
  const ELuoSiBlockShapeData* data = ELuoSiBlockShapeTemplate(piece.shape);
  if (!data) return cells;
  for (Vec2i offset : data->blocks) {
    // A quarter turn clockwise takes the offset (x, y) to (y, -x).
    for (int i = 0; i < piece.turns; ++i) offset = {offset.y, -offset.x};
    cells.push_back({piece.root.x + offset.x, piece.root.y + offset.y});
  }
  return cells;
}

void ELuoSiBlockRunStore::Write(const ELuoSiBlockRun& run, nlohmann::json& j) {
  // The play rows as one string of digits, from the bottom row up: compact and easy to check.
  std::string cells;
  // The cell at [column][row] lands at index row * kColumns + column; Read undoes this with % and
  // /.
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) cells += static_cast<char>('0' + run.cells[column][row]);
  j = {{"cells", cells},   {"next", run.next},   {"held", run.held},   {"holdUsed", run.holdUsed},
       {"score", run.score}, {"rows", run.rows}, {"level", run.level}, {"speedSteps", run.speedSteps}};
  // The key is written only when a shape is falling; Read takes its absence as none, not as
  // damage.
  if (run.falling) j["falling"] = {run.falling->shape, run.falling->root.x, run.falling->root.y, run.falling->turns};
}

std::optional<ELuoSiBlockRun> ELuoSiBlockRunStore::Read(const nlohmann::json& j, std::string* why) {
  ELuoSiBlockRun run;

  const auto cells = j.find("cells");
  // The exact length is what keeps every index in the loop below inside the string.
  if (cells == j.end() || !cells->is_string() || cells->get_ref<const std::string&>().size() != kColumns * kRows)
    return Refuse(why, "cells");
  const std::string& digits = cells->get_ref<const std::string&>();
  for (int i = 0; i < kColumns * kRows; ++i) {
    int v = digits[static_cast<size_t>(i)] - '0';
    if (v < 0 || v > kColors) return Refuse(why, "cell colour");
    run.cells[i % kColumns][i / kColumns] = v;
  }
  // Cells outside the kept rows answer false before the array is touched: a falling shape may
  // stand above row kRows - 1, where run.cells has no entry.
  auto occupied = [&run](int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows && run.cells[column][row] != 0;
  };
  // A full row is cleared in the landing that fills it, so none is ever kept.
  if (!ELuoSiBlockRules::FindFullRows(occupied).empty()) return Refuse(why, "a full row");

  if (const auto falling = j.find("falling"); falling != j.end()) {
    const nlohmann::json& f = *falling;
    // The tests run left to right, so size and types are known before a value is read. The root
    // may lie off the board while its blocks are on it, hence the wide ranges; the loop below
    // judges the blocks themselves.
    if (!f.is_array() || f.size() != 4 || !f[0].is_string() || !ELuoSiBlockShapeTemplate(f[0].get<std::string>()) ||
        !IsIntIn(f[1], -kColumns, 2 * kColumns) || !IsIntIn(f[2], -kRows, 2 * kRows) || !IsIntIn(f[3], 0, 3))
      return Refuse(why, "falling shape");
    ELuoSiBlockRun::Piece piece{f[0].get<std::string>(), {f[1].get<int>(), f[2].get<int>()}, f[3].get<int>()};
    for (Vec2i cell : CellsOf(piece)) {
      // The limit is kMaxRows, not kRows, since a shape still falling may be in the rows above the
      // play rows.
      if (cell.x < 0 || cell.x >= kColumns || cell.y < 0 || cell.y >= ELuoSiBlockRules::kMaxRows ||
          occupied(cell.x, cell.y))
        return Refuse(why, "falling shape off the board or on a block");
    }
    run.falling = piece;
  }
  if (!ShapeName(j, "next", run.next)) return Refuse(why, "next shape");
  if (!ShapeName(j, "held", run.held)) return Refuse(why, "held shape");
  const auto holdUsed = j.find("holdUsed");
  if (holdUsed == j.end() || !holdUsed->is_boolean()) return Refuse(why, "holdUsed");
  run.holdUsed = holdUsed->get<bool>();

  const std::pair<const char*, int*> numbers[] = {
      {"score", &run.score}, {"rows", &run.rows}, {"level", &run.level}, {"speedSteps", &run.speedSteps}};
  // Each key doubles as the reason given when its number is missing or out of range.
  for (auto [key, field] : numbers) {
    const auto v = j.find(key);
    if (v == j.end() || !IsIntIn(*v, kCountRange.min, kCountRange.max)) return Refuse(why, key);
    *field = v->get<int>();
  }
  return run;
}

}  // namespace mg
