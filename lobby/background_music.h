#pragma once
// The collection's background music: one looping clip at a time, kept across scene loads.
#include <string>
#include <vector>

#include "runtime/component.h"

namespace mg {

class AudioSource;

class BackgroundMusic : public Component {
 public:
  static BackgroundMusic* instance;

  // Clip 0 is the lobby music, clip 1 the box-pushing music, then the other scenes'.
  void ChangeBGMAudio(int index);
  // Clip 0 for a scene whose name contains "Level", otherwise a random clip from 1 on.
  void ChangeBGMAudio(const std::string& sceneName);
  // Applies a changed "music_enabled" switch to the current clip at once.
  void ApplyMusicSwitch();
  int currentIndex() const { return current_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayCurrent();
  int current_ = -1;
  bool waiting_ = false;  // the current clip is still being made
};

}  // namespace mg
