#pragma once
// The game's sound player: one-shot effects (silent while "sound_enabled" is 0) and one
// looping effect that ignores the switch, both from "Sounds/" + name.
#include <string>

#include "brick_ball/singleton.h"

namespace mg {
class AudioSource;
}

namespace mg::brickball {

class SoundManager : public Singleton<SoundManager> {
 public:
  void Awake() override;
  void Start() override;

  void PlayEffect(const std::string& name);
  void PlayEffectLoop(const std::string& name);
  void StopEffectLoop();
  void UpdateSoundMuteStatus(bool isMute) { mIsSoundMute = isMute; }
  void SetEffectVolume();
  bool muted() const { return mIsSoundMute; }

  Ref<AudioSource> activeEffectLoop;
  Ref<AudioSource> activeEffect;
  Ref<AudioSource> activeBGM;
  bool mIsSoundMute = false;
};

}  // namespace mg::brickball

namespace mg::brickball {
// SoundManager::Instance()->PlayEffect(name), when the player exists.
void PlayEffect(const std::string& name);
}  // namespace mg::brickball
