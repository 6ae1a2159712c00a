/*
 * Loads five clips by path and plays them through one AudioSource that Init adds to an object
 * found in the scene. The public Play methods each pick a clip and hand it to Play, which does
 * nothing while the source or the clip is missing. Destroy lets go of both, so later calls are
 * silent until Init runs again.
 */
#include "fruit_merge/audio_manager.h"

#include <algorithm>

#include "lobby/sound_settings.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/transform.h"

namespace mg::PEVRA_BigWatermelon {

void AudioManager::Init(Transform* worldTrans, Transform*, const std::vector<Needed>&) {
  m_SpawnSound = AudioClips::Load(ResPathDefine::AUDIO_SPAWN_PATH);
  m_BombSound = AudioClips::Load(ResPathDefine::AUDIO_BOMB_PATH);
  m_DropSound = AudioClips::Load(ResPathDefine::AUDIO_DROP_PATH);
  m_GameOverSound = AudioClips::Load(ResPathDefine::AUDIO_GAME_OVER_PATH);
  m_RecordSound = AudioClips::Load(ResPathDefine::AUDIO_RECORD_PATH);
  Transform* holder = worldTrans ? worldTrans->Find(GameObjectPathInSceneDefine::AUDIO_SOURCE_PATH) : nullptr;
  // The clips are already loaded here, but without a source every later Play call returns quietly.
  if (!holder) {
    LogError("AudioManager/AudioSource()/ audiosSourceGO is null , path = AudioSource");
    return;
  }
  auto* source = holder->gameObject()->AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Read once per Init; this class does not look at the setting again.
  source->volume = SoundSettings::EffectVolume();
  m_AudioSource = source;
}

void AudioManager::Play(const std::shared_ptr<AudioClip>& clip) {
  if (AudioSource* source = m_AudioSource.Get(); source && clip) source->PlayOneShot(clip);
}

void AudioManager::PlaySpawnSound() { Play(m_SpawnSound); }
void AudioManager::PlayBombSound() { Play(m_BombSound); }
void AudioManager::PlayDropSound() { Play(m_DropSound); }
void AudioManager::PlayGameOverSound(bool newRecord) { Play(newRecord ? m_RecordSound : m_GameOverSound); }

void AudioManager::Destroy() {
  m_SpawnSound.reset();
  m_BombSound.reset();
  m_DropSound.reset();
  m_GameOverSound.reset();
  m_RecordSound.reset();
  m_AudioSource.Reset();
}

}  // namespace mg::PEVRA_BigWatermelon
