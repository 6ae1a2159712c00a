/*
 * Turns a level's JSON text into a LevelData, or logs one reason and gives nothing. ParseLevel
 * reads the limits and stars, then the layout, the goals and the obstacles, each step relying on
 * values checked before it. It then builds a real Board from the result and uses it to refuse
 * levels that could not be played or won. MakeBoard is also the way from an accepted level to its
 * starting board.
 */
#include "puzzle_match/level_data.h"

#include <algorithm>

#include "runtime/engine.h"
#include "runtime/json_util.h"
#include "runtime/log.h"

namespace mg::puzzlematch {

using nlohmann::json;

// Expects rows of equal length, which ReadLayout ensures. The ground is laid first, then crates,
// chains and ingredients are put on it.
Board LevelData::MakeBoard() const {
  int height = static_cast<int>(layout.size());
  int width = height ? static_cast<int>(layout[0].size()) : 0;
  Board board(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      char ch = layout[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // A digit is the number of ice layers, so '3' gives 3. A '.' needs no call.
      if (ch == '#') board.SetHole({x, y}, true);
      else if (ch >= '1' && ch <= '9') board.SetIce({x, y}, ch - '0');
    }
  for (const Crate& c : crates) board.SetCrate(c.cell, c.layers);
  for (Cell c : chains) board.SetChain(c, true);
  for (Cell c : ingredientCells) board.Set(c, {kIngredient, Special::None});
  // The goal counts ingredients already on the board: a goal of 4 with 1 placed leaves 3 to come.
  board.SetIngredientsToCome(ingredients - static_cast<int>(ingredientCells.size()),
                             static_cast<int>(ingredientCells.size()));
  return board;
}

namespace {

// Whole numbers are read at 64 bits and checked against their range before they narrow, so
// 4294967297 is refused instead of reading as 1.
std::optional<int> RangedValue(const json& v, int64_t lo, int64_t hi) {
  // Text, true and 3.0 are all refused here, since none is stored as a whole number.
  if (!v.is_number_integer()) return std::nullopt;
  int64_t value = 0;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    // Compared while still unsigned: 18446744073709551615 would turn into -1 if it were cast
    // first.
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    value = static_cast<int64_t>(u);
  } else {
    value = v.get<int64_t>();
  }
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<int>(value);
}

// A missing key and a bad value both give nothing, so callers that allow the key to be absent test
// for it first.
std::optional<int> RangedInt(const json& obj, const char* key, int64_t lo, int64_t hi) {
  if (!obj.contains(key)) return std::nullopt;
  return RangedValue(obj[key], lo, hi);
}

// Returns false so that a reader can log the reason and stop in one statement.
bool Fail(const std::string& name, const std::string& why) {
  LogError("puzzle_match: level " + name + " is unusable: " + why);
  return false;
}

bool ReadLayout(const json& j, LevelData& level, const std::string& name) {
  if (!j.contains("layout")) {
    // A level without a layout gets a full 8 by 8 board with no holes and no ice.
    level.layout.assign(8, std::string(8, '.'));
    return true;
  }
  if (!j["layout"].is_array()) return Fail(name, "layout is not a list of rows");
  for (const json& row : j["layout"]) {
    if (!row.is_string()) return Fail(name, "a layout row is not text");
    std::string text = row.get<std::string>();
    // '0' is not accepted: a cell without ice is written '.'.
    if (text.find_first_not_of(".#123456789") != std::string::npos) return Fail(name, "unknown cell in layout");
    level.layout.push_back(text);
  }
  int h = static_cast<int>(level.layout.size());
  // Must come before layout[0] is read, because an empty list has no first row. This holds as long
  // as kMinBoardSide is at least 1.
  if (h < kMinBoardSide || h > kMaxBoardSide) return Fail(name, "layout height out of range");
  int w = static_cast<int>(level.layout[0].size());
  if (w < kMinBoardSide || w > kMaxBoardSide) return Fail(name, "layout width out of range");
  for (const std::string& row : level.layout)
    if (static_cast<int>(row.size()) != w) return Fail(name, "layout rows differ in length");
  return true;
}

// Needs level.colors to be final, since collect goals are checked against it.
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
      // Colours count from 0, so a level with 5 colours accepts 0 to 4.
      auto color = RangedInt(g, "color", 0, level.colors - 1);
      auto count = RangedInt(g, "count", 1, kMaxCollectCount);
      if (!color || !count) return Fail(name, "bad collect goal");
      level.collect.push_back({*color, *count});
    }
  }
  for (auto [key, flag] : {std::pair{"ice", &level.clearIce}, std::pair{"crates", &level.clearCrates},
                           std::pair{"chains", &level.clearChains}}) {
    if (!goals.contains(key)) continue;
    if (!goals[key].is_boolean()) return Fail(name, std::string(key) + " goal is not a flag");
    *flag = goals[key].get<bool>();
  }
  if (goals.contains("ingredients")) {
    // A goal of 0 is refused; a level without this goal leaves the key out.
    auto count = RangedInt(goals, "ingredients", 1, kMaxIngredients);
    if (!count) return Fail(name, "bad ingredients goal");
    level.ingredients = *count;
  }
  // A misspelt goal such as "crate" for "crates" is refused, as it would otherwise be dropped
  // silently and change what wins the level.
  for (const auto& [key, value] : goals.items())
    if (key != "score" && key != "collect" && key != "ice" && key != "crates" && key != "chains" && key != "ingredients")
      return Fail(name, "unknown goal \"" + key + "\"");
  return true;
}

// [column, row] of a cell on the board.
std::optional<Cell> ReadCell(const json& v, const LevelData& level) {
  // The layout must have been read before this, because its size sets the limits for both numbers.
  if (!v.is_array() || v.size() != 2) return std::nullopt;
  int height = static_cast<int>(level.layout.size());
  int width = static_cast<int>(level.layout[0].size());
  auto x = RangedValue(v[0], 0, width - 1);
  auto y = RangedValue(v[1], 0, height - 1);
  if (!x || !y) return std::nullopt;
  return Cell{*x, *y};
}

bool ReadObstacles(const json& j, LevelData& level, const std::string& name) {
  if (!j.contains("obstacles")) return true;
  const json& list = j["obstacles"];
  if (!list.is_array()) return Fail(name, "obstacles is not a list");
  // Shared by all entries of the list, so a crate and a chain from different entries cannot claim
  // the same cell, nor can one entry name a cell twice.
  std::vector<Cell> taken;
  for (const json& o : list) {
    if (!o.is_object() || !o.contains("type") || !o["type"].is_string() || !o.contains("cells") || !o["cells"].is_array())
      return Fail(name, "an obstacle needs a type and a list of cells");
    std::string type = o["type"].get<std::string>();
    if (type != "crate" && type != "chain" && type != "ingredient") return Fail(name, "unknown obstacle \"" + type + "\"");
    int layers = 1;
    if (o.contains("layers")) {
      auto read = RangedInt(o, "layers", 1, kMaxCrateLayers);
      // The key is refused on chains and ingredients even when its value is in range.
      if (type != "crate" || !read) return Fail(name, "crate layers must be 1 to 3");
      layers = *read;
    }
    for (const json& v : o["cells"]) {
      auto cell = ReadCell(v, level);
      if (!cell) return Fail(name, "an obstacle cell is off the board");
      char ground = level.layout[static_cast<size_t>(cell->y)][static_cast<size_t>(cell->x)];
      // Only plain '.' ground may carry an obstacle.
      if (ground != '.' || std::find(taken.begin(), taken.end(), *cell) != taken.end())
        return Fail(name, "an obstacle is on a hole, on ice or on another obstacle");
      taken.push_back(*cell);
      if (type == "crate") level.crates.push_back({*cell, layers});
      else if (type == "chain") level.chains.push_back(*cell);
      else level.ingredientCells.push_back(*cell);
    }
  }
  return true;
}

// Whether some line of three cells of the board passes c (crates break open, ingredients move
// on).
bool InALine(const Board& board, Cell c) {
  auto holds = [&](Cell d) { return !board.IsHole(d); };
  // k is where the line of three starts relative to c. For c.x = 3 the horizontal lines cover
  // columns 1 to 3, 2 to 4 and 3 to 5. Near an edge some of them leave the board, so the result
  // leans on what IsHole says about cells out there.
  for (Cell step : {Cell{1, 0}, Cell{0, 1}})
    for (int k = -2; k <= 0; ++k) {
      bool all = true;
      for (int i = 0; i < 3; ++i) all = all && holds({c.x + (k + i) * step.x, c.y + (k + i) * step.y});
      if (all) return true;
    }
  return false;
}

// Goals that the board and the moves could never meet.
bool CheckReach(const LevelData& level, const Board& board, const std::string& name) {
  if (level.clearCrates && board.CratesLeft() == 0) return Fail(name, "a crate goal without crates");
  if (level.clearChains && board.ChainsLeft() == 0) return Fail(name, "a chain goal without chains");
  if (level.ingredients == 0 && !level.ingredientCells.empty()) return Fail(name, "ingredients without an ingredient goal");
  // Keeps the count still to come, which MakeBoard works out by subtraction, from being negative
  // in an accepted level.
  if (static_cast<int>(level.ingredientCells.size()) > level.ingredients)
    return Fail(name, "more ingredients on the board than the goal asks for");
  // Applies only with a move limit; a level with just a time limit has no number of moves to
  // compare with.
  if (level.moves > 0 && board.CratesLeft() > level.moves * kCrateLayersPerMove)
    return Fail(name, "more crate layers than the moves could break");
  for (Cell c : level.chains)
    if (!InALine(board, c)) return Fail(name, "a chain on a cell no line of three passes");
  // One open column is enough for ingredients that are still to come, while each one already
  // placed needs a way out in its own column.
  bool wayOut = false;
  for (int x = 0; x < board.width(); ++x) wayOut = wayOut || board.HasWayOut(x);
  if (level.ingredients > 0 && !wayOut) return Fail(name, "an ingredient with no column to fall out of");
  for (Cell c : level.ingredientCells)
    if (!board.HasWayOut(c.x)) return Fail(name, "an ingredient with no column to fall out of");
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
    // 0 stands for "no such limit". It cannot be confused with a written 0, which the lower bound
    // of 1 refuses.
    if (!j.contains(key)) return 0;
    auto value = RangedInt(j, key, 1, most);
    if (!value) {
      Fail(name, why);
      return std::nullopt;
    }
    return value;
  };
  // Both limits are read before either is tested, so two bad ones are both logged. A level may
  // have both.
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
    // Equal scores pass: 1000, 1000, 2000 is accepted, while 1000, 900, 2000 is not.
    if (level.stars[1] < level.stars[0] || level.stars[2] < level.stars[1]) {
      Fail(name, "star scores must rise");
      return std::nullopt;
    }
  }
  // The order matters: obstacles are placed against the layout just read. The first failure stops
  // the rest.
  if (!ReadLayout(j, level, name) || !ReadGoals(j, level, name) || !ReadObstacles(j, level, name)) return std::nullopt;
  Board board = level.MakeBoard();
  // Only holes are left out, so cells under ice or crates count. An 8 by 8 board with 53 holes has
  // 11 cells and is refused.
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
  if (!CheckReach(level, board, name)) return std::nullopt;
  // An ice goal without ice is dropped, where crates and chains fail the level. It is done before
  // HasGoal is asked, so that the test sees the final flags.
  if (level.clearIce && board.IceLeft() == 0) level.clearIce = false;
  // A level played against its moves ends on its goals; without one the first move would win.
  if (level.moves > 0 && !level.HasGoal()) {
    Fail(name, "no goal");
    return std::nullopt;
  }
  return level;
}

std::string LevelResource(int number, bool challenge) {
  // A challenge is looked up as timeLessModel, an ordinary level as levelModel.
  return LevelModes::LevelResource(number, challenge ? GameModel::timeLessModel : GameModel::levelModel);
}

std::optional<LevelData> LoadLevel(int number, bool challenge) {
  std::string path = LevelResource(number, challenge);
  auto text = Resources::LoadText(path);
  if (!text) {
    LogError("puzzle_match: no level at " + path);
    return std::nullopt;
  }
  // The path doubles as the level's name, so a parse error in the log says which resource is at
  // fault.
  return ParseLevel(*text, path);
}

}  // namespace mg::puzzlematch
