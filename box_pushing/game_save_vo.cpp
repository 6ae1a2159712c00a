#include "box_pushing/game_save_vo.h"

#include <climits>
#include <cstdint>
#include <set>

#include "box_pushing/define.h"
#include "runtime/json_util.h"

namespace mg::pushbox {
namespace {

using Json = nlohmann::json;

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// An integer field within [lo, hi]; floats, texts and out-of-range numbers are refused.
bool ReadInt(const Json& obj, const char* key, long long lo, long long hi, int& out, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return Fail(error, std::string("\"") + key + "\" is missing");
  if (!it->is_number_integer()) return Fail(error, std::string("\"") + key + "\" is not an integer");
  long long v = 0;
  if (it->is_number_unsigned()) {
    const uint64_t u = it->get<uint64_t>();
    if (u > static_cast<uint64_t>(LLONG_MAX)) return Fail(error, std::string("\"") + key + "\" is out of range");
    v = static_cast<long long>(u);
  } else {
    v = it->get<long long>();
  }
  if (v < lo || v > hi) return Fail(error, std::string("\"") + key + "\" = " + std::to_string(v) + " is out of range");
  out = static_cast<int>(v);
  return true;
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

std::optional<GameSaveVO> GameSaveFromJson(std::string_view text, std::string* error) {
  std::string parseError;
  std::optional<Json> parsed = ParseJson(text, &parseError);
  if (!parsed) {
    Fail(error, "not JSON (" + parseError + ")");
    return std::nullopt;
  }
  const Json& root = *parsed;
  if (!root.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  GameSaveVO save;
  // The game only ever stores levels it entered (1 and up) and never changes unlockLevel from -1;
  // anything else did not come from us.
  if (!ReadInt(root, "lastLevel", 1, INT_MAX, save.lastLevel, error)) return std::nullopt;
  if (!ReadInt(root, "unlockLevel", -1, INT_MAX, save.unlockLevel, error)) return std::nullopt;
  auto list = root.find("completeList");
  if (list == root.end() || !list->is_array()) {
    Fail(error, "\"completeList\" is missing or not an array");
    return std::nullopt;
  }
  std::set<int> seen;
  for (const Json& entry : *list) {
    if (!entry.is_object()) {
      Fail(error, "a \"completeList\" entry is not an object");
      return std::nullopt;
    }
    int level = 0;
    int steps = 0;
    if (!ReadInt(entry, "level", 1, Define::LEVEL_AMOUNT, level, error)) return std::nullopt;
    if (!ReadInt(entry, "stepCount", 0, INT_MAX, steps, error)) return std::nullopt;
    if (!seen.insert(level).second) {
      Fail(error, "level " + std::to_string(level) + " is listed twice");
      return std::nullopt;
    }
    save.completeList.emplace_back(level, steps);
  }
  return save;
}

}  // namespace mg::pushbox
