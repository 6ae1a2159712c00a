/*
 * Turns a level's XML text into four unit lists and a map keyed by cell, then judges whether the
 * result can be played. Both constructors go through Load, which parses the text, reads the
 * sections in a fixed order and leaves the first fault in error_. Only the constructor that
 * fetches the resource itself goes on to FindLevelFault, so for a model built from given text ok()
 * promises no more than the checks of Load.
 */
#include "box_pushing/level_model.h"

#include <charconv>
#include <set>
#include <utility>

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/xml_util.h"

namespace mg::pushbox {
namespace {

// A cell index: plain decimal digits within 0..65535.
bool ParseCell(const char* text, uint16_t& out) {
  std::string_view s(text);
  // A missing attribute reads as empty text in pugixml and is refused here. Five digits are enough
  // for 65535; longer text is refused even when zeros pad it, as in "000012".
  if (s.empty() || s.size() > 5) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing characters: "12a" yields 12 but stops at the "a". The range
  // check catches 65536 to 99999, which five digits still allow.
  if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFF) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

std::string LevelModel::ResourcePath(int levelId) { return "Levels/level" + std::to_string(levelId); }

LevelModel::LevelModel(int levelId) : id(levelId) {
  const std::string path = ResourcePath(levelId);
  if (!Resources::Exists(path)) {
    SetError("level " + std::to_string(levelId) + ": resource " + path + " is missing");
    return;
  }
  std::optional<std::string> text = Resources::LoadText(path, kMaxFileBytes);
  if (!text) {
    SetError("level " + std::to_string(levelId) + ": resource " + path + " cannot be read (at most " +
             std::to_string(kMaxFileBytes) + " bytes)");
    return;
  }
  Load(*text, path);
  // After a failed load the lists may be partial, so they are not judged and the reason from Load
  // stands.
  if (!ok()) return;
  if (std::string fault = FindLevelFault(); !fault.empty())
    SetError("level " + std::to_string(levelId) + " (" + path + ") cannot be played: " + fault);
}

std::string LevelModel::FindLevelFault() const {
  // blocks[0] seeds the bounds below, so an empty list has to leave first.
  if (blocks.empty()) return "no wall";
  int minX = blocks[0].x, maxX = blocks[0].x, minY = blocks[0].y, maxY = blocks[0].y;
  for (const AUnitVO& b : blocks) {
    minX = std::min<int>(minX, b.x);
    maxX = std::max<int>(maxX, b.x);
    minY = std::min<int>(minY, b.y);
    maxY = std::max<int>(maxY, b.y);
  }
  // Both ends count: walls from column 3 to column 10 span 8 columns.
  const int width = maxX - minX + 1;
  const int height = maxY - minY + 1;
  // The span is limited, not the position: walls in columns 1000 to 1063 are 64 wide and pass.
  if (width > kMaxCells || height > kMaxCells)
    return "the walls span " + std::to_string(width) + " x " + std::to_string(height) + " cells, more than " +
           std::to_string(kMaxCells) + " x " + std::to_string(kMaxCells);
  // The checks below read roles[0] and rely on this one.
  if (roles.size() != 1) return std::to_string(roles.size()) + " roles, not one";
  if (boxes.empty()) return "no box";
  if (boxes.size() != targets.size())
    return std::to_string(boxes.size()) + " boxes but " + std::to_string(targets.size()) + " targets";
  std::set<std::pair<int, int>> walls;
  for (const AUnitVO& b : blocks) walls.insert({b.x, b.y});
  // Inside means within the rectangle the walls span, edges included; it does not mean enclosed by
  // walls.
  auto misplaced = [&](const AUnitVO& u) {
    return u.x < minX || u.x > maxX || u.y < minY || u.y > maxY || walls.count({u.x, u.y}) != 0;
  };
  auto where = [](const AUnitVO& u) { return " at " + GetPosFlag(u.x, u.y); };
  if (misplaced(roles[0])) return "the role stands on a wall or outside the walls" + where(roles[0]);
  std::set<std::pair<int, int>> boxCells;
  std::set<std::pair<int, int>> targetCells;
  for (const AUnitVO& b : boxes) {
    if (misplaced(b)) return "a box stands on a wall or outside the walls" + where(b);
    if (!boxCells.insert({b.x, b.y}).second) return "two boxes share a cell" + where(b);
    if (b.x == roles[0].x && b.y == roles[0].y) return "a box stands under the role" + where(b);
  }
  for (const AUnitVO& t : targets) {
    if (misplaced(t)) return "a target lies on a wall or outside the walls" + where(t);
    if (!targetCells.insert({t.x, t.y}).second) return "two targets share a cell" + where(t);
  }
  // Both sets have the same size and no duplicates by now, so they are equal exactly when each box
  // has a target under it.
  if (boxCells == targetCells) return "every box starts on a target, so the level is won before a move";
  return {};
}

LevelModel::LevelModel(int levelId, std::string_view xmlText, std::string_view path) : id(levelId) {
  Load(xmlText, path);
}

void LevelModel::Load(std::string_view xmlText, std::string_view path) {
  const std::string where = "level " + std::to_string(id) + " (" + std::string(path) + ")";
  std::string parseError;
  if (!ParseXml(xmlText, _xml, &parseError)) {
    SetError(where + " is not XML: " + parseError);
    return;
  }
  if (!_xml.child("level")) {
    SetError(where + " has no <level> root");
    return;
  }
  blocks = GetUnitVO("blocks", EUnitType::BLOCK);
  roles = GetUnitVO("roles", EUnitType::ROLE);
  boxes = GetUnitVO("boxs", EUnitType::BOX);
  targets = GetUnitVO("targets", EUnitType::TARGET);
  if (!ok()) {
    // GetUnitVO stores its fault without naming the level, so the prefix is added here. SetError
    // would return early because error_ is already set, hence the direct write and log.
    error_ = where + ": " + error_;
    LogError("pushbox: " + error_);
    return;
  }
  // A section that is present but holds no units is no fault to GetUnitVO, so walls and roles are
  // checked here. Empty boxes or targets pass this point.
  if (blocks.empty()) SetError(where + " has no wall");
  else if (roles.empty()) SetError(where + " has no role");
}

void LevelModel::SetError(std::string reason) {
  if (!error_.empty()) return;  // the first fault is the one worth reading
  error_ = std::move(reason);
  LogError("pushbox: " + error_);
}

// Reads on after a bad unit: that unit is skipped, the first fault stays in error_, and the valid
// units are still returned and mapped.
std::vector<AUnitVO> LevelModel::GetUnitVO(const std::string& type, EUnitType unitType) {
  std::vector<AUnitVO> units;
  pugi::xml_node section = _xml.child("level").child(type.c_str());
  if (!section) {
    if (error_.empty()) error_ = "section <" + type + "> is missing";
    return units;
  }
  for (pugi::xml_node unit : section.children("unit")) {
    AUnitVO vo;
    vo.type = unitType;
    // The file's "y" is the column and its "x" the row.
    if (!ParseCell(unit.attribute("y").value(), vo.x) || !ParseCell(unit.attribute("x").value(), vo.y)) {
      if (error_.empty()) {
        error_ = "a unit of <" + type + "> has no valid x/y (x=\"" + unit.attribute("x").value() + "\" y=\"" +
                 unit.attribute("y").value() + "\")";
      }
      continue;
    }
    // The list keeps two units on one cell while the map keeps the later one, so FindLevelFault
    // looks for duplicates in the lists.
    units.push_back(vo);
    _unitDic.insert_or_assign(GetPosFlag(vo.x, vo.y), vo);
  }
  return units;
}

// The separator keeps keys distinct: cells (1, 23) and (12, 3) give "1_23" and "12_3", but would
// both be "123" without it.
std::string LevelModel::GetPosFlag(uint16_t x, uint16_t y) { return std::to_string(x) + "_" + std::to_string(y); }

std::optional<AUnitVO> LevelModel::GetUnitVO(uint16_t x, uint16_t y) const {
  auto it = _unitDic.find(GetPosFlag(x, y));
  if (it == _unitDic.end()) return std::nullopt;
  return it->second;
}

// A cell with no recorded unit matches no type, so the answer there is false.
bool LevelModel::IsType(uint16_t x, uint16_t y, EUnitType unitType) const {
  std::optional<AUnitVO> vo = GetUnitVO(x, y);
  return vo && vo->type == unitType;
}

}  // namespace mg::pushbox
