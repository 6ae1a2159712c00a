#include "puzzle_match/level_data.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/json_util.h"
#include "runtime/log.h"

namespace mg::puzzlematch {

using nlohmann::json;

Board LevelData::MakeBoard() const {
  int height = static_cast<int>(layout.size());
  int width = height ? static_cast<int>(layout[0].size()) : 0;
  Board board(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      char ch = layout[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (ch == '#') board.SetHole({x, y}, true);
      else if (ch >= '1' && ch <= '9') board.SetIce({x, y}, ch - '0');
    }
  return board;
}

namespace {

// Whole numbers are read at 64 bits and checked against their range before they narrow, so
// 4294967297 is refused instead of reading as 1.
std::optional<int> RangedValue(const json& v, int64_t lo, int64_t hi) {
  if (!v.is_number_integer()) return std::nullopt;
  int64_t value = 0;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    value = static_cast<int64_t>(u);
  } else {
    value = v.get<int64_t>();
  }
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> RangedInt(const json& obj, const char* key, int64_t lo, int64_t hi) {
  if (!obj.contains(key)) return std::nullopt;
  return RangedValue(obj[key], lo, hi);
}

bool Fail(const std::string& name, const std::string& why) {
  LogError("puzzle_match: level " + name + " is unusable: " + why);
  return false;
}

bool ReadLayout(const json& j, LevelData& level, const std::string& name) {
  if (!j.contains("layout")) {
    level.layout.assign(8, std::string(8, '.'));
    return true;
  }
  if (!j["layout"].is_array()) return Fail(name, "layout is not a list of rows");
  for (const json& row : j["layout"]) {
    if (!row.is_string()) return Fail(name, "a layout row is not text");
    std::string text = row.get<std::string>();
    if (text.find_first_not_of(".#123456789") != std::string::npos) return Fail(name, "unknown cell in layout");
    level.layout.push_back(text);
  }
  int h = static_cast<int>(level.layout.size());
  if (h < kMinBoardSide || h > kMaxBoardSide) return Fail(name, "layout height out of range");
  int w = static_cast<int>(level.layout[0].size());
  if (w < kMinBoardSide || w > kMaxBoardSide) return Fail(name, "layout width out of range");
  for (const std::string& row : level.layout)
    if (static_cast<int>(row.size()) != w) return Fail(name, "layout rows differ in length");
  return true;
}

bool ReadGoals(const json& j, LevelData& level, const std::string& name) {
  if (!j.contains("goals")) return true;
  const json& goals = j["goals"];
  if (!goals.is_object()) return Fail(name, "goals is not an object");
  if (goals.contains("score")) {
    auto score = RangedInt(goals, "score", 0, kMaxScoreGoal);
    if (!score) return Fail(name, "bad score goal");
    level.scoreGoal = *score;
  }
  if (goals.contains("collect")) {
    if (!goals["collect"].is_array()) return Fail(name, "collect is not a list");
    for (const json& g : goals["collect"]) {
      if (!g.is_object()) return Fail(name, "a collect goal is not an object");
      auto color = RangedInt(g, "color", 0, level.colors - 1);
      auto count = RangedInt(g, "count", 1, kMaxCollectCount);
      if (!color || !count) return Fail(name, "bad collect goal");
      level.collect.push_back({*color, *count});
    }
  }
  if (goals.contains("ice")) {
    if (!goals["ice"].is_boolean()) return Fail(name, "ice goal is not a flag");
    level.clearIce = goals["ice"].get<bool>();
  }
  return true;
}

}  // namespace

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& name) {
  std::string error;
  auto parsed = ParseJson(text, &error);
  if (!parsed) {
    Fail(name, error);
    return std::nullopt;
  }
  const json& j = *parsed;
  if (!j.is_object()) {
    Fail(name, "not an object");
    return std::nullopt;
  }
  LevelData level;
  if (j.contains("description") && j["description"].is_string()) level.description = j["description"].get<std::string>();
  if (j.contains("colors")) {
    auto colors = RangedInt(j, "colors", 3, kMaxColors);
    if (!colors) {
      Fail(name, "colors must be 3 to 6");
      return std::nullopt;
    }
    level.colors = *colors;
  }
  // A limit that is there must be a whole number in its range.
  auto limit = [&](const char* key, int most, const char* why) -> std::optional<int> {
    if (!j.contains(key)) return 0;
    auto value = RangedInt(j, key, 1, most);
    if (!value) {
      Fail(name, why);
      return std::nullopt;
    }
    return value;
  };
  auto moves = limit("moves", kMaxMoves, "bad move limit");
  auto seconds = limit("timeLimit", kMaxSeconds, "bad time limit");
  if (!moves || !seconds) return std::nullopt;
  level.moves = *moves;
  level.timeLimit = static_cast<float>(*seconds);
  if (level.moves == 0 && level.timeLimit == 0) {
    Fail(name, "neither a move limit nor a time limit");
    return std::nullopt;
  }
  if (j.contains("stars")) {
    const json& stars = j["stars"];
    if (!stars.is_array() || stars.size() != 3) {
      Fail(name, "stars must list three scores");
      return std::nullopt;
    }
    for (int i = 0; i < 3; ++i) {
      auto score = RangedValue(stars[static_cast<size_t>(i)], 0, kMaxScoreGoal);
      if (!score) {
        Fail(name, "a star score is not a number in range");
        return std::nullopt;
      }
      level.stars[i] = *score;
    }
    if (level.stars[1] < level.stars[0] || level.stars[2] < level.stars[1]) {
      Fail(name, "star scores must rise");
      return std::nullopt;
    }
  }
  if (!ReadLayout(j, level, name) || !ReadGoals(j, level, name)) return std::nullopt;
  Board board = level.MakeBoard();
  int cells = 0;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) cells += board.IsHole({x, y}) ? 0 : 1;
  if (cells < 12) {
    Fail(name, "too few cells to play");
    return std::nullopt;
  }
  if (!CanMakeALine(board)) {
    Fail(name, "no three cells in a line that a swap could fill");
    return std::nullopt;
  }
  if (level.clearIce && board.IceLeft() == 0) level.clearIce = false;
  // A level played against its moves ends on its goals; without one the first move would win.
  if (level.moves > 0 && !level.HasGoal()) {
    Fail(name, "no goal");
    return std::nullopt;
  }
  return level;
}

std::string LevelResource(int number, bool challenge) {
  return LevelModes::LevelResource(number, challenge ? GameModel::timeLessModel : GameModel::levelModel);
}

std::optional<LevelData> LoadLevel(int number, bool challenge) {
  std::string path = LevelResource(number, challenge);
  auto text = Resources::LoadText(path);
  if (!text) {
    LogError("puzzle_match: no level at " + path);
    return std::nullopt;
  }
  return ParseLevel(*text, path);
}

}  // namespace mg::puzzlematch
