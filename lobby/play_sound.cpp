/*
 * Passes a named effect to the sound manager unless the stored switch is off; a missing manager
 * logs the same line as an unknown name.
 */
#include "lobby/play_sound.h"

#include "lobby/sound_manager.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::PlaySound {

void Play(const std::string& soundName) {
  if (PlayerPrefs::GetInt("sound_enabled", 1) != 1) return;
  if (!SoundManager::instance || !SoundManager::instance->PlaySound(soundName)) Log("不包含当前音效" + soundName);
}

}  // namespace mg::PlaySound
