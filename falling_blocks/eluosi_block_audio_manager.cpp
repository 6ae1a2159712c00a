/*
 * Plays clips through the audio sources on its own object, chosen by index. Awake collects the
 * sources and Start reads the saved sound setting; the named Play methods then all go through
 * PlayAudio, where the mute flag can stop them.
 */
#include "falling_blocks/eluosi_block_audio_manager.h"

#include <string>

#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {

void ELuoSiBlockAudioManager::Awake() {
  ELuoSiBlockSingleton::Awake();
  mAudioSources.clear();
  std::vector<AudioSource*> sources;
  gameObject()->GetComponents(sources);
  for (AudioSource* source : sources) mAudioSources.emplace_back(source);
}

void ELuoSiBlockAudioManager::Start() {
  // Missing counts as off, like 0: the game stays silent until sound is switched on.
  mIsSoundMute = PlayerPrefs::GetInt("sound_enabled", 0) == 0;
}

void ELuoSiBlockAudioManager::PlayAudio(const std::shared_ptr<AudioClip>& clip, int sourceIndex) {
  // Tested before the index, so a missing source is not logged while muted.
  if (mIsSoundMute || !clip) return;
  if (sourceIndex < 0 || sourceIndex >= static_cast<int>(mAudioSources.size())) {
    LogError("falling blocks: no audio source " + std::to_string(sourceIndex));
    return;
  }
  AudioSource* source = mAudioSources[static_cast<size_t>(sourceIndex)].Get();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

void ELuoSiBlockAudioManager::SetSoundMute(bool mute) {
  mIsSoundMute = mute;
  // Needs the flag already cleared, or PlayAudio would drop this sound.
  if (!mute) PlayCursor();
}

}  // namespace mg
