#pragma once
// What the level mode keeps per player: stars per level and the next level to play.
namespace mg::puzzlematch {

inline constexpr int kLevelCount = 60;

// "level_stars_<n>", read as 0 to 3; a stored value outside that range is logged and clamped.
int StoredStars(int level);
// Keeps the better of the stored and the new count (a bad stored value is replaced); true
// when it improved.
bool RecordStars(int level, int stars);
// "next_level" (default 1), at least 1.
int NextLevel();
// A won level opens the one after it; winning an earlier level again never moves it back.
void AdvancePast(int level);
// Every level up to "next_level" can be played.
bool IsUnlocked(int level);

}  // namespace mg::puzzlematch
