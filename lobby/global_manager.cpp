/*
 * Fills in missing player preferences as the manager wakes.
 */
#include "lobby/global_manager.h"

#include "runtime/engine.h"

namespace mg {

void GlobalManager::Awake() { WriteFirstStartDefaults(); }

void GlobalManager::WriteFirstStartDefaults() {
  struct Default {
    const char* key;
    int value;
  };
  // The test is for the key, not its value: a stored 0, such as muted sound or a spent balance,
  // survives the next start.
  for (const Default& d : {Default{"sound_enabled", 1}, Default{"music_enabled", 1}, Default{"notifications_enabled", 1},
                           Default{"num_lives", kStartLives}, Default{"num_coins", kStartCoins}})
    if (!PlayerPrefs::HasKey(d.key)) PlayerPrefs::SetInt(d.key, d.value);
}

}  // namespace mg
