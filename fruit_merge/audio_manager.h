#pragma once
// The spawn and merge sounds, played on the scene's "AudioSource" object at the volume of the
// sound switch.
#include <memory>

#include "fruit_merge/game_config.h"
#include "runtime/audio/audio_source.h"
#include "runtime/object.h"

namespace mg {
class AudioClip;
class AudioSource;
}  // namespace mg

namespace mg::PEVRA_BigWatermelon {

class AudioManager : public IManager {
 public:
  void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) override;
  void Destroy() override;
  void PlaySpawnSound();
  void PlayBombSound();

  AudioSource* audioSource() const { return m_AudioSource.Get(); }

 private:
  void Play(const std::shared_ptr<AudioClip>& clip);

  std::shared_ptr<AudioClip> m_SpawnSound;
  std::shared_ptr<AudioClip> m_BombSound;
  Ref<AudioSource> m_AudioSource;
};

}  // namespace mg::PEVRA_BigWatermelon
