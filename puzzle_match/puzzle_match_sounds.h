#pragma once
// The game's effects, synthesised, registered by path and handed to the kit's sound manager
// under their names, so the game plays them through PlaySound like every other sound.
#include <string>

namespace mg::puzzlematch::sounds {

inline constexpr const char* kSwap = "pm_swap";
inline constexpr const char* kSwingBack = "pm_swing_back";
inline constexpr const char* kLine = "pm_line";
inline constexpr const char* kBlast = "pm_blast";
inline constexpr const char* kColorBomb = "pm_color_bomb";
inline constexpr const char* kSpecialMade = "pm_special_made";
inline constexpr const char* kIce = "pm_ice";
inline constexpr const char* kCrate = "pm_crate";
inline constexpr const char* kChain = "pm_chain";
inline constexpr const char* kIngredient = "pm_ingredient";
inline constexpr const char* kStar = "pm_star";
inline constexpr const char* kShuffle = "pm_shuffle";
inline constexpr const char* kWin = "pm_win";
inline constexpr const char* kLose = "pm_lose";
inline constexpr const char* kTick = "pm_tick";
// The match of a cascade's n-th step sounds higher with n.
std::string Match(int chain);
// The music loop of the game scene.
inline constexpr int kMusicIndex = 3;

void Register();
// Hands every clip to the sound manager (when there is one and it lacks them).
void AddToSoundManager();
void Play(const std::string& name);

}  // namespace mg::puzzlematch::sounds
