#pragma once
// The spawn, merge, drop and game-over sounds, played on the scene's "AudioSource" object at the volume of the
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
  void PlayDropSound();
  // The end of a game: a fanfare when it set a new best score.
  void PlayGameOverSound(bool newRecord);

  AudioSource* audioSource() const { return m_AudioSource.Get(); }

 private:
  void Play(const std::shared_ptr<AudioClip>& clip);

  std::shared_ptr<AudioClip> m_SpawnSound;
  std::shared_ptr<AudioClip> m_BombSound;
  std::shared_ptr<AudioClip> m_DropSound;
  std::shared_ptr<AudioClip> m_GameOverSound;
  std::shared_ptr<AudioClip> m_RecordSound;
  Ref<AudioSource> m_AudioSource;
};

}  // namespace mg::PEVRA_BigWatermelon
