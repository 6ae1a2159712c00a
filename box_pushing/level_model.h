#pragma once
// One loaded level: the walls, the role's start, the boxes and the targets of a level file,
// and a map of every unit by its cell.
//
// Layout: <level> holds <blocks>, <roles>, <boxs> and <targets>, each with <unit> children.
// A unit's attribute "y" is its column and "x" its row (cell x grows right, y grows up).
// Sections are read in the order blocks, roles, boxs, targets and a later unit on a cell
// replaces an earlier one in the cell map, so a box or the role standing on a target is
// recorded as TARGET. The map describes the file only and never follows moving boxes.
//
// A missing or malformed file leaves ok() false with the reason in error(); the sections
// read so far stay, so callers must check ok() before building a board. A level read from its
// resource is also refused when it cannot be played (see FindLevelFault): the game never builds
// a board it cannot frame, or a level that cannot be won or is won before the first move.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "box_pushing/a_unit_vo.h"

namespace mg::pushbox {

class LevelModel {
 public:
  // Loads the text resource "Levels/level<id>".
  explicit LevelModel(int levelId);
  // Reads a level from its XML text; path names it in error messages.
  LevelModel(int levelId, std::string_view xmlText, std::string_view path = "text");

  static std::string ResourcePath(int levelId);

  // Bounds of what a level file may hold; anything larger is refused before a board grows
  // with it.
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxCells = 64;  // columns and rows spanned by the walls

  int id = 0;
  std::vector<AUnitVO> blocks;
  std::vector<AUnitVO> roles;
  std::vector<AUnitVO> boxes;
  std::vector<AUnitVO> targets;
  int mapWidth = 0;   // filled in by the board
  int mapHeight = 0;  // filled in by the board

  bool ok() const { return error_.empty(); }
  // Why a level that reads as XML cannot be played, or "" when it can: the walls span at most
  // kMaxCells columns and rows; exactly one role; at least one box and as many targets; every
  // unit inside the walls' span and off the walls; no two boxes or two targets on one cell, no
  // box under the role; and not every box on a target already.
  std::string FindLevelFault() const;
  const std::string& error() const { return error_; }

  // Reads one section (its element name, e.g. "boxs") and records its units in the cell map.
  std::vector<AUnitVO> GetUnitVO(const std::string& type, EUnitType unitType);
  static std::string GetPosFlag(uint16_t x, uint16_t y);
  std::optional<AUnitVO> GetUnitVO(uint16_t x, uint16_t y) const;
  bool IsBlock(uint16_t x, uint16_t y) const { return IsType(x, y, EUnitType::BLOCK); }
  bool IsTarget(uint16_t x, uint16_t y) const { return IsType(x, y, EUnitType::TARGET); }
  bool IsBox(uint16_t x, uint16_t y) const { return IsType(x, y, EUnitType::BOX); }
  bool IsType(uint16_t x, uint16_t y, EUnitType unitType) const;

 private:
  void Load(std::string_view xmlText, std::string_view path);
  void SetError(std::string reason);

  pugi::xml_document _xml;
  std::unordered_map<std::string, AUnitVO> _unitDic;
  std::string error_;
};

}  // namespace mg::pushbox
