/*
 * Turns a run into a small JSON object and back. Write trusts its input, while Read checks each
 * part before using it and gives up at the first bad one, so a caller gets a complete run or none.
 * Both must agree on the cell order and the field names.
 */
#include "puzzle_10x10/run_store_1010.h"

#include <nlohmann/json.hpp>

#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/figures_1010.h"
#include "runtime/prefs.h"

namespace mg {
namespace {

constexpr int kSide = 10;

}  // namespace

void RunStore1010::Write(const Run1010& run, nlohmann::json& object) {
  // The board as one string of digits, row by row from the top: compact and easy to check.
  std::string cells;
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X) cells += static_cast<char>('0' + run.board[X][Y]);
  nlohmann::json tray = nlohmann::json::array();
  for (const Run1010::Offer& offer : run.tray) tray.push_back({offer.figure, offer.color});
  object = {{"board", cells}, {"tray", tray}, {"score", run.score}};
}

std::optional<Run1010> RunStore1010::Read(const nlohmann::json& j, std::string* why) {
  Run1010 run;
  const auto board = j.find("board");
  if (board == j.end() || !board->is_string() || board->get_ref<const std::string&>().size() != kSide * kSide)
    return Refuse(why, "board");
  const std::string& cells = board->get_ref<const std::string&>();
  for (int i = 0; i < kSide * kSide; ++i) {
    int v = cells[static_cast<size_t>(i)] - '0';
    // The top value is allowed because a cell holds its colour index plus 1; tray colours below
    // are plain indexes and stop one lower.
    if (v < 0 || v > Brick::kColors) return Refuse(why, "board cell");
    // Undoes the row-by-row order of Write: character 23 is X 3, Y 2, so it goes to board[3][2].
    run.board[i % kSide][i / kSide] = v;
  }
  const auto tray = j.find("tray");
  if (tray == j.end() || !tray->is_array() || tray->size() != run.tray.size()) return Refuse(why, "tray");
  for (size_t i = 0; i < run.tray.size(); ++i) {
    const nlohmann::json& offer = (*tray)[i];
    if (!offer.is_array() || offer.size() != 2 || !IsIntIn(offer[0], 0, Figures1010::kCount - 1) ||
        !IsIntIn(offer[1], 0, Brick::kColors - 1))
      return Refuse(why, "tray figure");
    run.tray[i] = {offer[0].get<int>(), offer[1].get<int>()};
  }
  const auto score = j.find("score");
  if (score == j.end() || !IsIntIn(*score, kCountRange.min, kCountRange.max)) return Refuse(why, "score");
  run.score = score->get<int>();
  return run;
}

}  // namespace mg
