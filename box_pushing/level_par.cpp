/*
 * Turns the best-pushes text into a table indexed by level and answers lookups from it. Load
 * fetches the resource and hands it to Parse, which fills the table line by line; Pushes reads it,
 * giving -1 for a level that is unknown or out of range.
 */
#include "box_pushing/level_par.h"

#include <charconv>
#include <optional>

#include "box_pushing/define.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::pushbox {
namespace {

// A decimal number at the start of text (after spaces); text then starts after it.
bool ReadNumber(std::string_view& text, int& value) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  // from_chars takes no leading plus and reports a value too big for int, so both fail the line.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

}  // namespace

LevelPar LevelPar::Parse(std::string_view text, std::string_view path) {
  LevelPar par;
  // One extra slot lets a level be its own index.
  par.pushes_.assign(Define::LEVEL_AMOUNT + 1, -1);
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Advances before any continue, or a skipped line would loop forever; the last line may lack a
    // newline.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    int level = 0, pushes = 0;
    const bool numbers = ReadNumber(line, level) && ReadNumber(line, pushes);
    const bool rest = line.find_first_not_of(" \t") != std::string_view::npos;
    // "1 12" is stored; "1", "1 12 x" and "1 0" are logged.
    if (!numbers || rest || level < 1 || level > Define::LEVEL_AMOUNT || pushes < 1) {
      LogError("pushbox: " + std::string(path) + " line " + std::to_string(lineNumber) +
               " is not \"LEVEL PUSHES\" for a level 1 to " + std::to_string(Define::LEVEL_AMOUNT) + "; skipped");
      continue;
    }
    // A repeated level keeps its last valid line.
    par.pushes_[static_cast<size_t>(level)] = pushes;
  }
  return par;
}

LevelPar LevelPar::Load() {
  std::optional<std::string> text = Resources::Exists(kResourcePath) ? Resources::LoadText(kResourcePath) : std::nullopt;
  if (!text) {
    LogError(std::string("pushbox: ") + kResourcePath + " is missing; no level is marked as solved in the fewest pushes");
    // Empty text still sizes the table, all -1.
    return Parse("", kResourcePath);
  }
  return Parse(*text, kResourcePath);
}

int LevelPar::Pushes(int level) const {
  if (level < 1 || level >= static_cast<int>(pushes_.size())) return -1;
  return pushes_[static_cast<size_t>(level)];
}

}  // namespace mg::pushbox
