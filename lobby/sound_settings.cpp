/*
 * Keeps the sound and music switches as integers in the preference store, where a missing key
 * reads as 0.
 */
#include "lobby/sound_settings.h"

#include <algorithm>

#include "runtime/engine.h"

namespace mg::SoundSettings {
namespace {

constexpr int kAbsent = 0;

int Stored(const char* key) { return PlayerPrefs::GetInt(key, kAbsent); }

}  // namespace

bool SoundOn() { return Stored(kSoundKey) == 1; }

// A stored 5 becomes 1 and a stored -3 becomes 0.
float EffectVolume() { return static_cast<float>(std::clamp(Stored(kSoundKey), 0, 1)); }

void SetSoundOn(bool on) { PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0); }

bool MusicOn() { return Stored(kMusicKey) != 0; }

void SetMusicOn(bool on) { PlayerPrefs::SetInt(kMusicKey, on ? 1 : 0); }

}  // namespace mg::SoundSettings
