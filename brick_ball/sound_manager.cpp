#include "brick_ball/sound_manager.h"

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/sound_list.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"

namespace mg::brickball {

void SoundManager::Awake() {
  SoundList::Register();
  for (Ref<AudioSource>* source : {&activeEffectLoop, &activeEffect, &activeBGM}) {
    *source = gameObject()->AddComponent<AudioSource>();
    (*source)->playOnAwake = false;
  }
  // Read at once too: the first effects of a scene may come before Start.
  mIsSoundMute = Data::VolumeEffect() == 0;
}

void SoundManager::Start() { mIsSoundMute = Data::VolumeEffect() == 0; }

void SoundManager::PlayEffect(const std::string& name) {
  // The switch is read again here: the player may turn sound off in another screen while
  // this player lives on.
  if (mIsSoundMute || Data::VolumeEffect() == 0 || !activeEffect) return;
  auto clip = AudioClips::Load(Data::path_sound + name);
  if (!clip) return;
  activeEffect->volume = 0.5f;
  activeEffect->loop = false;
  activeEffect->playOnAwake = false;
  activeEffect->PlayOneShot(clip);
}

void SoundManager::PlayEffectLoop(const std::string& name) {
  if (!activeEffectLoop) return;
  activeEffectLoop->volume = 0.5f;
  activeEffectLoop->loop = true;
  activeEffectLoop->clip = AudioClips::Load(Data::path_sound + name);
  if (activeEffectLoop->clip) activeEffectLoop->Play();
}

void SoundManager::StopEffectLoop() {
  if (!activeEffectLoop) return;
  activeEffectLoop->volume = 0.5f;
  activeEffectLoop->Stop();
}

void SoundManager::SetEffectVolume() {
  if (activeEffect) activeEffect->volume = Data::VolumeEffect();
}

}  // namespace mg::brickball

namespace mg::brickball {
void PlayEffect(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(name);
}
}  // namespace mg::brickball
