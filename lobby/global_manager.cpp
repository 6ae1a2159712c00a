#include "lobby/global_manager.h"

#include "lobby/sound_settings.h"
#include "runtime/engine.h"

namespace mg {

void GlobalManager::Awake() { WriteFirstStartDefaults(); }

void GlobalManager::WriteFirstStartDefaults() {
  struct Default {
    const char* key;
    int value;
  };
  for (const Default& d : {Default{SoundSettings::kSoundKey, 1}, Default{SoundSettings::kMusicKey, 1},
                           Default{"notifications_enabled", 1}, Default{"num_lives", kStartLives},
                           Default{"num_coins", kStartCoins}})
    if (!PlayerPrefs::HasKey(d.key)) PlayerPrefs::SetInt(d.key, d.value);
}

}  // namespace mg
