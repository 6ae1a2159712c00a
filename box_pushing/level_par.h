#pragma once
// The fewest pushes that solve each level from its start, found once by the level tool
// (tools/box_pushing_levels, box_pushing_par) and shipped as the text resource
// "Levels/best_pushes": one line "LEVEL PUSHES" per level, '#' starts a comment line. The level
// select marks a finished level whose best push count meets it.
#include <string>
#include <string_view>
#include <vector>

namespace mg::pushbox {

class LevelPar {
 public:
  static constexpr const char* kResourcePath = "Levels/best_pushes";

  // Lines that do not read as two numbers, or name a level outside 1..LEVEL_AMOUNT, are logged
  // and skipped; the other levels keep theirs.
  static LevelPar Parse(std::string_view text, std::string_view path);
  // The shipped resource (a few hundred bytes, read when asked); a missing one is logged and
  // marks nothing.
  static LevelPar Load();

  // The fewest pushes of the level, or -1 when not known.
  int Pushes(int level) const;

 private:
  std::vector<int> pushes_;  // by level, index 0 unused
};

}  // namespace mg::pushbox
