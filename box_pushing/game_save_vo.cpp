#include "box_pushing/game_save_vo.h"

#include <climits>
#include <cmath>
#include <set>

#include "box_pushing/define.h"
#include "runtime/json_util.h"

namespace mg::pushbox {
namespace {

using Json = nlohmann::json;

// Log text of a stored value, short enough for one line whatever the file holds.
std::string Shown(const Json& value) {
  std::string text = DumpJson(value);
  constexpr size_t kMax = 60;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

// A whole number that fits an int; other writers may store 4 as 4.0.
std::optional<int> WholeNumber(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < INT_MIN || d > INT_MAX) return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

// Reads one top-level field; an absent or unusable one keeps fallback and is reported.
void ReadField(const Json& root, const char* key, int fallback, int& out, std::vector<std::string>* problems) {
  out = fallback;
  auto it = root.find(key);
  std::optional<int> v;
  if (it != root.end()) v = WholeNumber(*it);
  if (v) {
    out = *v;
    return;
  }
  if (problems)
    problems->push_back(std::string("\"") + key + "\" is " + (it == root.end() ? "missing" : "not a whole number: " + Shown(*it)) +
                        "; using " + std::to_string(fallback));
}

// The reason an entry of completeList cannot be used, or "" when it can.
std::string EntryProblem(const Json& entry, std::optional<int>& level, std::optional<int>& steps) {
  if (!entry.is_object()) return "is not an object";
  auto l = entry.find("level");
  auto s = entry.find("stepCount");
  if (l != entry.end()) level = WholeNumber(*l);
  if (s != entry.end()) steps = WholeNumber(*s);
  if (!level || *level < 1 || *level > Define::LEVEL_AMOUNT) return "has no level from 1 to " + std::to_string(Define::LEVEL_AMOUNT);
  // -1 is the "never finished" answer of the step count; a stored one would hide the pass.
  if (!steps || *steps < 0) return "has no step count of 0 or more";
  return {};
}

}  // namespace

std::string GameSaveToJson(const GameSaveVO& save) {
  // ordered_json keeps the field order the file format fixes.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const CompleteLevelInfoVO& info : save.completeList) {
    nlohmann::ordered_json entry;
    entry["level"] = info.level;
    entry["stepCount"] = info.stepCount;
    list.push_back(std::move(entry));
  }
  nlohmann::ordered_json root;
  root["lastLevel"] = save.lastLevel;
  root["unlockLevel"] = save.unlockLevel;
  root["completeList"] = std::move(list);
  return root.dump();
}

std::optional<GameSaveVO> GameSaveFromJson(std::string_view text, std::string* error,
                                           std::vector<std::string>* problems) {
  std::string parseError;
  std::optional<Json> parsed = ParseJson(text, &parseError, kStoredFileJsonLimits);
  if (!parsed) {
    if (error) *error = "not JSON (" + parseError + ")";
    return std::nullopt;
  }
  const Json& root = *parsed;
  if (!root.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  // Every stored pass is worth more than strictness: a field or an entry that cannot be used is
  // dropped on its own, and the rest of the file is kept. Entering the game maps any last level
  // outside 1..97 (the record's own -1 among them) to level 1.
  GameSaveVO save;
  ReadField(root, "lastLevel", 1, save.lastLevel, problems);
  ReadField(root, "unlockLevel", -1, save.unlockLevel, problems);
  auto list = root.find("completeList");
  if (list == root.end() || !list->is_array()) {
    if (problems) problems->push_back("\"completeList\" is missing or not an array; no level counts as finished");
    return save;
  }
  std::set<int> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::optional<int> level;
    std::optional<int> steps;
    std::string problem = EntryProblem(entry, level, steps);
    // The first entry of a level is the one the game reads; a later one only repeats it.
    if (problem.empty() && !seen.insert(*level).second) problem = "repeats level " + std::to_string(*level);
    if (!problem.empty()) {
      if (problems) problems->push_back("\"completeList\" entry " + std::to_string(i) + " " + problem + "; dropped: " + Shown(entry));
      continue;
    }
    save.completeList.emplace_back(*level, *steps);
  }
  return save;
}

}  // namespace mg::pushbox
