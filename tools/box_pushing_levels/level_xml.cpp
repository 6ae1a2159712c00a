/*
 * Converts levels to and from XML text, with thin file wrappers around both directions. Reader and
 * writer walk the same section table, so a section added there is handled both ways, and both swap
 * the axes so that a written level reads back unchanged. Failures come back as false with a reason
 * in error, and LoadLevelFile appends the path to it.
 */
#include "level_xml.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace mg::boxlevels {
namespace {

// Pairs an element name with the LevelData list it fills, through a pointer to member, so one loop
// serves all the lists.
struct Section {
  const char* name;
  std::vector<Cell> LevelData::*units;
};

// The order here is the order in the written file. The names are part of the format, "boxs"
// included: changing one makes existing files fail as missing a section.
constexpr Section kSections[] = {
    {"blocks", &LevelData::blocks},
    {"roles", &LevelData::roles},
    {"boxs", &LevelData::boxes},
    {"targets", &LevelData::targets},
};

// Accepts digits only, with no sign, blanks or trailing text: "65535" passes, "65536" and "12a"
// fail. A missing attribute arrives as an empty string and fails too. value changes only on
// success.
bool ParseU16(const char* text, int& value) {
  std::string_view view(text);
  if (view.empty()) return false;
  unsigned parsed = 0;
  auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), parsed);
  if (ec != std::errc() || end != view.data() + view.size() || parsed > 0xFFFF) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

bool ReadLevelXml(std::string_view text, LevelData& level, std::string& error) {
  level = LevelData{};
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("levels: bad XML at offset ") + std::to_string(parsed.offset) + ": " +
            parsed.description();
    return false;
  }
  pugi::xml_node root = doc.child("level");
  if (!root) {
    error = "levels: no root element \"level\"";
    return false;
  }
  // Units are collected in a local level and moved out at the end, so an error halfway leaves the
  // caller's level empty rather than half filled.
  LevelData read;
  for (const Section& section : kSections) {
    pugi::xml_node node = root.child(section.name);
    if (!node) {
      error = std::string("levels: missing section \"") + section.name + "\"";
      return false;
    }
    for (pugi::xml_node unit : node.children("unit")) {
      Cell cell;
      // The file names them the other way round: "y" is the column, "x" the row.
      if (!ParseU16(unit.attribute("y").value(), cell.x) || !ParseU16(unit.attribute("x").value(), cell.y)) {
        error = std::string("levels: unit in \"") + section.name + "\" without valid x/y numbers";
        return false;
      }
      (read.*section.units).push_back(cell);
    }
  }
  level = std::move(read);
  return true;
}

std::string WriteLevelXml(const LevelData& level) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level>\n";
  for (const Section& section : kSections) {
    const std::vector<Cell>& units = level.*section.units;
    // An empty list still gets its element, because ReadLevelXml refuses a file that lacks a
    // section.
    if (units.empty()) {
      out << "  <" << section.name << "/>\n";
      continue;
    }
    out << "  <" << section.name << ">\n";
    for (const Cell& cell : units) out << "    <unit x=\"" << cell.y << "\" y=\"" << cell.x << "\"/>\n";
    out << "  </" << section.name << ">\n";
  }
  out << "</level>\n";
  return out.str();
}

bool LoadLevelFile(const std::string& path, LevelData& level, std::string& error) {
  level = LevelData{};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "levels: cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ReadLevelXml(text.str(), level, error)) {
    error += " (" + path + ")";
    return false;
  }
  return true;
}

bool SaveLevelFile(const std::string& path, const LevelData& level, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "levels: cannot write " + path;
    return false;
  }
  out << WriteLevelXml(level);
  // Flushing pushes buffered data out now, so that a failed write shows in the stream state tested
  // below instead of passing unnoticed at destruction.
  out.flush();
  if (!out) {
    error = "levels: write failed for " + path;
    return false;
  }
  return true;
}

}  // namespace mg::boxlevels
