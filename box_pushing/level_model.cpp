#include "box_pushing/level_model.h"

#include <charconv>

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/xml_util.h"

namespace mg::pushbox {
namespace {

// A cell index: plain decimal digits within 0..65535.
bool ParseCell(const char* text, uint16_t& out) {
  std::string_view s(text);
  if (s.empty() || s.size() > 5) return false;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFF) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

std::string LevelModel::ResourcePath(int levelId) { return "Levels/level" + std::to_string(levelId); }

LevelModel::LevelModel(int levelId) : id(levelId) {
  const std::string path = ResourcePath(levelId);
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    SetError("level " + std::to_string(levelId) + ": resource " + path + " is missing");
    return;
  }
  Load(*text, path);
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
    error_ = where + ": " + error_;
    LogError("pushbox: " + error_);
    return;
  }
  if (blocks.empty()) SetError(where + " has no wall");
  else if (roles.empty()) SetError(where + " has no role");
}

void LevelModel::SetError(std::string reason) {
  if (!error_.empty()) return;  // the first fault is the one worth reading
  error_ = std::move(reason);
  LogError("pushbox: " + error_);
}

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
    units.push_back(vo);
    _unitDic.insert_or_assign(GetPosFlag(vo.x, vo.y), vo);
  }
  return units;
}

std::string LevelModel::GetPosFlag(uint16_t x, uint16_t y) { return std::to_string(x) + "_" + std::to_string(y); }

std::optional<AUnitVO> LevelModel::GetUnitVO(uint16_t x, uint16_t y) const {
  auto it = _unitDic.find(GetPosFlag(x, y));
  if (it == _unitDic.end()) return std::nullopt;
  return it->second;
}

bool LevelModel::IsType(uint16_t x, uint16_t y, EUnitType unitType) const {
  std::optional<AUnitVO> vo = GetUnitVO(x, y);
  return vo && vo->type == unitType;
}

}  // namespace mg::pushbox
