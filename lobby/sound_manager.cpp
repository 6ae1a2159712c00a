/*
 * Keeps a map from effect name to clip, in which a null clip means known but not yet loaded. Awake
 * enters the synthesised effects and registers makers for them, and PlaySound loads a clip at its
 * first request and keeps it. AddSound adds an entry or replaces one.
 */
#include "lobby/sound_manager.h"

#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/game_object.h"
#include "runtime/synth/sfx.h"

namespace mg {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() {
  instance = this;
  source_ = GetComponent<AudioSource>();
  if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
  source_->playOnAwake = false;
  for (int i = 0; i < kSfxCount; ++i) {
    auto kind = static_cast<Sfx>(i);
    std::string name(SfxName(kind));
    std::string path = "Sounds/" + name;
    // A clip that already exists under this path wins over the synthesised one.
    if (!AudioClips::Exists(path)) AudioClips::Register(path, [kind] { return MakeSfx(kind); });
    sounds_[name] = nullptr;  // made on first use
  }
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::AddSound(const std::string& name, std::shared_ptr<AudioClip> clip) { sounds_[name] = std::move(clip); }

bool SoundManager::PlaySound(const std::string& name, float volume) {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return false;
  if (!it->second) it->second = AudioClips::Load("Sounds/" + name);
  // The result tells whether the name is known, so it is true even when no clip could be loaded
  // and nothing played.
  if (it->second && source_) source_->PlayOneShot(it->second, volume);
  return true;
}

}  // namespace mg
