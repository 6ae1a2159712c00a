/*
 * Plays an effect through the sound manager; a missing manager is logged the same way as an
 * unknown name.
 */
#include "lobby/play_sound.h"

#include "lobby/sound_manager.h"
#include "lobby/sound_settings.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace mg::PlaySound {

void Play(const std::string& soundName) {
  if (!SoundSettings::SoundOn()) return;
  if (!SoundManager::instance || !SoundManager::instance->PlaySound(soundName)) Log("不包含当前音效" + soundName);
}

}  // namespace mg::PlaySound
