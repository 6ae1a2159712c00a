/*
 * Seeds missing preferences when the component awakes, and reads the stored lives back within
 * their bounds.
 */
#include "lobby/global_manager.h"

#include <algorithm>

#include "lobby/sound_settings.h"
#include "runtime/engine.h"

namespace mg {

void GlobalManager::Awake() { WriteFirstStartDefaults(); }

void GlobalManager::WriteFirstStartDefaults() {
  struct Default {
    const char* key;
    int value;
  };
  // Keys already present are left alone, so a stored 0, such as a spent coin balance, survives the
  // next start.
  for (const Default& d : {Default{SoundSettings::kSoundKey, 1}, Default{SoundSettings::kMusicKey, 1},
                           Default{"notifications_enabled", 1}, Default{"num_lives", kStartLives},
                           Default{"num_coins", kStartCoins}})
    if (!PlayerPrefs::HasKey(d.key)) PlayerPrefs::SetInt(d.key, d.value);
}

int GlobalManager::StoredLives() {
  constexpr PrefRange kLivesRange{0, kMaxLives};
  // Read without the range so that the raw count reaches the clamp below: 7 becomes 5, -2 becomes
  // 0.
  const int lives = PlayerPrefs::GetInt("num_lives", 0);
  if (kLivesRange.Holds(lives)) return lives;
  PlayerPrefs::GetInt("num_lives", 0, kLivesRange);  // logs the damaged count, once
  return std::clamp(lives, 0, kMaxLives);
}

}  // namespace mg
