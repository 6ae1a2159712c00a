#include "puzzle_match/level_progress.h"

#include <algorithm>
#include <string>

#include "lobby/level_modes.h"
#include "runtime/engine.h"

namespace mg::puzzlematch {

int StoredStars(int level) { return LevelModes::StoredStars(level); }

bool RecordStars(int level, int stars) {
  int old = StoredStars(level);
  int best = std::max(old, std::clamp(stars, 0, 3));
  const std::string key = LevelModes::StarsKey(level);
  // A bad stored value is replaced by the clamped best, so it is reported once.
  if (PlayerPrefs::GetInt(key, -1) != best) PlayerPrefs::SetInt(key, best);
  return best > old;
}

int NextLevel() { return std::max(1, PlayerPrefs::GetInt("next_level", 1, kCountRange)); }

void AdvancePast(int level) {
  // Passing level 4 stores 5 only if the stored level is lower; kLevelCount is not applied here,
  // so level 30 stores 31.
  if (level + 1 > NextLevel()) PlayerPrefs::SetInt("next_level", level + 1);
}

bool IsUnlocked(int level) { return level >= 1 && level <= NextLevel(); }

}  // namespace mg::puzzlematch
