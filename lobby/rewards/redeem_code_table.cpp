/*
 * Turns the text resource into redeem entries, all or nothing: Parse gives up the whole text at
 * the first bad entry, and Load answers a missing or rejected text with Defaults. Shared and
 * Reload work on one static optional, filled on first use and replaced by each Reload.
 */
#include "lobby/rewards/redeem_code_table.h"

#include <climits>

#include "lobby/rewards/redeem_codes.h"
#include "runtime/engine.h"
#include "runtime/json_util.h"
#include "runtime/log.h"

namespace mg {
namespace {

std::optional<std::vector<RedeemEntry>>& SharedStore() {
  // A local static is built on the first call, so it does not depend on the initialisation order
  // of other files.
  static std::optional<std::vector<RedeemEntry>> table;
  return table;
}

std::optional<std::vector<RedeemEntry>> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

// These entries skip Parse, so they must be written already normalised, in upper case without
// spaces, and with positive amounts.
std::vector<RedeemEntry> RedeemCodeTable::Defaults() {
  return {{"KOT214", 666},   {"KOT537", 888},   {"FLEM203", 1000},  {"FLEM749", 1688},
          {"DWAC318", 3000}, {"DWAC472", 6666}, {"HEPQX905", 8888}, {"HEPQX261", 10000}};
}

std::optional<std::vector<RedeemEntry>> RedeemCodeTable::Parse(std::string_view text, std::string* error) {
  std::string reason;
  auto json = ParseJson(text, &reason);
  if (!json) return Fail(error, "not JSON (" + reason + ")");
  if (!json->is_object() || !json->contains("codes") || !(*json)["codes"].is_array())
    return Fail(error, "expected an object with a \"codes\" array");
  std::vector<RedeemEntry> table;
  int index = 0;
  for (const auto& item : (*json)["codes"]) {
    const std::string where = "entry " + std::to_string(index++);
    if (!item.is_object()) return Fail(error, where + " is not an object");
    auto code = item.find("code");
    auto coins = item.find("coins");
    if (code == item.end() || !code->is_string()) return Fail(error, where + " has no text \"code\"");
    if (coins == item.end() || !coins->is_number_integer()) return Fail(error, where + " has no whole number \"coins\"");
    // An unsigned value above INT64_MAX is capped instead of wrapping to a negative one.
    // 10000000000000000000 becomes INT64_MAX and then fails the range check below.
    const int64_t amount = coins->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(coins->get<uint64_t>(), INT64_MAX))
                                                       : coins->get<int64_t>();
    if (amount <= 0 || amount > INT_MAX) return Fail(error, where + " pays no coins or too many");
    // Redeem compares normalised input for plain equality, so the table needs the same form. A
    // code of spaces only becomes empty here and is refused.
    std::string normalised = RedeemCodes::Normalise(code->get<std::string>());
    if (normalised.empty()) return Fail(error, where + " has an empty code");
    table.push_back({std::move(normalised), static_cast<int>(amount)});
  }
  return table;
}

std::vector<RedeemEntry> RedeemCodeTable::Load() {
  Engine* engine = Engine::TryCurrent();
  std::optional<std::string> text = engine ? engine->LoadText(kResourcePath) : std::nullopt;
  if (!text) {
    LogError(std::string("rewards: redeem table ") + kResourcePath + " is missing; using the built-in table");
    return Defaults();
  }
  std::string error;
  auto table = Parse(*text, &error);
  if (!table) {
    LogError(std::string("rewards: redeem table ") + kResourcePath + " is malformed: " + error +
             "; using the built-in table");
    return Defaults();
  }
  return *table;
}

// The reference points into the shared store, so do not keep it, or iterators from it, across a
// Reload.
const std::vector<RedeemEntry>& RedeemCodeTable::Shared() {
  if (!SharedStore()) Reload();
  return *SharedStore();
}

void RedeemCodeTable::Reload() { SharedStore() = Load(); }

}  // namespace mg
