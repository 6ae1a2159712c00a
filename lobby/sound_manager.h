#pragma once
// The kit's sound-effect player: named one-shot clips played through one source. Lives across
// scene loads; PlaySound::Play reaches it.
#include <map>
#include <memory>
#include <string>

#include "runtime/component.h"

namespace mg {

class AudioClip;
class AudioSource;

class SoundManager : public Component {
 public:
  static SoundManager* instance;

  // Registers every synthesised effect under its name ("button_click", "coin", ...), plus
  // any clip a game adds with AddSound.
  void Awake() override;
  void OnDestroy() override;

  void AddSound(const std::string& name, std::shared_ptr<AudioClip> clip);
  bool HasSound(const std::string& name) const { return sounds_.count(name) != 0; }
  // False when the name is unknown.
  bool PlaySound(const std::string& name, float volume = 1);

 private:
  AudioSource* source_ = nullptr;
  std::map<std::string, std::shared_ptr<AudioClip>> sounds_;
};

}  // namespace mg
