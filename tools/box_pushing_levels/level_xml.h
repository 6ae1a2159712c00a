#pragma once
// Reading and writing level files: root "level" with the sections "blocks", "roles", "boxs" and
// "targets", each a list of <unit x=".." y=".."/>.
//
// Coordinate swap: a unit's attribute "y" is its column (Cell::x) and attribute "x" its row
// (Cell::y). Rows grow upwards on screen. Numbers are unsigned 16-bit decimals.
#include <string>
#include <string_view>

#include "box_pushing/solver/level_data.h"

namespace mg::boxlevels {

// false on malformed text (bad XML, missing root or section, a unit without a valid number);
// error receives the reason and level is left empty.
bool ReadLevelXml(std::string_view text, LevelData& level, std::string& error);
std::string WriteLevelXml(const LevelData& level);

bool LoadLevelFile(const std::string& path, LevelData& level, std::string& error);
bool SaveLevelFile(const std::string& path, const LevelData& level, std::string& error);

}  // namespace mg::boxlevels
