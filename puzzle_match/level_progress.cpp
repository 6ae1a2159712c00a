/*
 * Keeps the stars of each level and the next level to play in PlayerPrefs, correcting out-of-range
 * values as they are read. The functions that write or compare go through StoredStars and
 * NextLevel, so they work from corrected numbers.
 */
#include "puzzle_match/level_progress.h"

#include <algorithm>
#include <string>

#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::puzzlematch {

namespace {
std::string StarsKey(int level) { return "level_stars_" + std::to_string(level); }
}  // namespace

int StoredStars(int level) {
  int stored = PlayerPrefs::GetInt(StarsKey(level), 0);
  int stars = std::clamp(stored, 0, 3);
  if (stars != stored)
    LogError("puzzle_match: " + StarsKey(level) + " holds " + std::to_string(stored) + ", read as " + std::to_string(stars));
  return stars;
}

bool RecordStars(int level, int stars) {
  int old = StoredStars(level);
  // The raw read below defaults to -1, which no best can equal, so a first result of 0 stars is
  // stored too.
  int best = std::max(old, std::clamp(stars, 0, 3));
  // A bad stored value is replaced by the clamped best, so it is reported once.
  if (PlayerPrefs::GetInt(StarsKey(level), -1) != best) PlayerPrefs::SetInt(StarsKey(level), best);
  return best > old;
}

int NextLevel() { return std::max(1, PlayerPrefs::GetInt("next_level", 1)); }

void AdvancePast(int level) {
  // Passing level 4 stores 5 only if the stored level is lower; kLevelCount is not applied here,
  // so level 30 stores 31.
  if (level + 1 > NextLevel()) PlayerPrefs::SetInt("next_level", level + 1);
}

bool IsUnlocked(int level) { return level >= 1 && level <= NextLevel(); }

}  // namespace mg::puzzlematch
