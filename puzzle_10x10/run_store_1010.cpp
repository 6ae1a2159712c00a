#include "puzzle_10x10/run_store_1010.h"

#include <nlohmann/json.hpp>

#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/figures_1010.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg {
namespace {

constexpr int kSide = 10;

std::optional<Run1010> Fail(const std::string& why) {
  LogError("10x10: the kept run is damaged (" + why + "); a new game starts");
  return std::nullopt;
}

bool IntIn(const nlohmann::json& v, int64_t min, int64_t max) {
  return v.is_number_integer() && v.get<int64_t>() >= min && v.get<int64_t>() <= max;
}

}  // namespace

std::string RunStore1010::Encode(const Run1010& run) {
  // The board as one string of digits, row by row from the top: compact and easy to check.
  std::string cells;
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X) cells += static_cast<char>('0' + run.board[X][Y]);
  nlohmann::json tray = nlohmann::json::array();
  for (const Run1010::Offer& offer : run.tray) tray.push_back({offer.figure, offer.color});
  return nlohmann::json{{"board", cells}, {"tray", tray}, {"score", run.score}}.dump();
}

std::optional<Run1010> RunStore1010::Decode(const std::string& text) {
  if (text.size() > kMaxLength) return Fail("too long");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail("not a JSON object");
  Run1010 run;
  const auto board = j.find("board");
  if (board == j.end() || !board->is_string() || board->get_ref<const std::string&>().size() != kSide * kSide)
    return Fail("board");
  const std::string& cells = board->get_ref<const std::string&>();
  for (int i = 0; i < kSide * kSide; ++i) {
    int v = cells[static_cast<size_t>(i)] - '0';
    if (v < 0 || v > Brick::kColors) return Fail("board cell");
    run.board[i % kSide][i / kSide] = v;
  }
  const auto tray = j.find("tray");
  if (tray == j.end() || !tray->is_array() || tray->size() != run.tray.size()) return Fail("tray");
  for (size_t i = 0; i < run.tray.size(); ++i) {
    const nlohmann::json& offer = (*tray)[i];
    if (!offer.is_array() || offer.size() != 2 || !IntIn(offer[0], 0, Figures1010::kCount - 1) ||
        !IntIn(offer[1], 0, Brick::kColors - 1))
      return Fail("tray figure");
    run.tray[i] = {offer[0].get<int>(), offer[1].get<int>()};
  }
  const auto score = j.find("score");
  if (score == j.end() || !IntIn(*score, kCountRange.min, kCountRange.max)) return Fail("score");
  run.score = score->get<int>();
  return run;
}

std::optional<Run1010> RunStore1010::Load() {
  PrefStore& prefs = Engine::Current().prefs();
  if (!prefs.HasKey(kKey)) return std::nullopt;
  std::optional<Run1010> run = Decode(prefs.GetString(kKey));
  if (!run) prefs.DeleteKey(kKey);
  return run;
}

void RunStore1010::Save(const Run1010& run) { Engine::Current().prefs().SetString(kKey, Encode(run)); }

void RunStore1010::Clear() {
  PrefStore& prefs = Engine::Current().prefs();
  if (prefs.HasKey(kKey)) prefs.DeleteKey(kKey);
}

}  // namespace mg
