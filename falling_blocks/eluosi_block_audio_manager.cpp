/*
 * Plays sound clips on the audio sources of its own object, chosen by index, behind one mute flag.
 * Awake collects the sources and Start reads the flag from the sound settings.
 */
#include "falling_blocks/eluosi_block_audio_manager.h"

#include <string>

#include "lobby/sound_settings.h"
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
  mIsSoundMute = SoundSettings::EffectVolume() == 0;
}

void ELuoSiBlockAudioManager::PlayAudio(const std::shared_ptr<AudioClip>& clip, int sourceIndex) {
  if (mIsSoundMute || !clip) return;
  if (sourceIndex < 0 || sourceIndex >= static_cast<int>(mAudioSources.size())) {
    LogError("falling blocks: no audio source " + std::to_string(sourceIndex));
    return;
  }
  AudioSource* source = mAudioSources[static_cast<size_t>(sourceIndex)].Get();
  // The Ref can come back null for a source that is gone; the sound is then dropped.
  if (!source) return;
  source->clip = clip;
  source->Play();
}

void ELuoSiBlockAudioManager::SetSoundMute(bool mute) {
  mIsSoundMute = mute;
  // The flag is already down here; otherwise PlayAudio would drop this cursor sound.
  if (!mute) PlayCursor();
}

}  // namespace mg
