#pragma once
// The collection's two sound switches, read and written here only. Each holds 1 (on) or 0
// (off); the first start stores 1 for both (GlobalManager), so an absent switch is an odd case
// (a store made by hand, a test) and reads as off, the same in every game.
namespace mg::SoundSettings {

inline constexpr const char* kSoundKey = "sound_enabled";
inline constexpr const char* kMusicKey = "music_enabled";

// Effects play only when the switch is exactly 1.
bool SoundOn();
// The switch as the volume of a game's effect sources: 0 silences them, and any other stored
// number is kept within 0..1 so a damaged store cannot make the effects blare.
float EffectVolume();
void SetSoundOn(bool on);

// Music plays unless the switch is 0 (or absent).
bool MusicOn();
void SetMusicOn(bool on);

}  // namespace mg::SoundSettings
