#pragma once
// Plays clips on its object: one main clip (Play, Pause, Stop, loop) and any number of
// overlapping one-shots. Volume and mute apply to everything the source plays, also while it
// plays. Time runs in unscaled seconds on the audio system's clock, with a device or without.
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/component.h"

namespace mg {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool mute = false;
  // Starts the clip when the source is enabled (at creation and when re-enabled).
  bool playOnAwake = true;

  // Plays clip from the start (restarting it when it plays or is paused).
  void Play();
  // Ends the main clip and every one-shot of this source.
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause (or Play from the start)
  // resumes.
  void Pause();
  void UnPause();
  // Plays another clip once at volume * volumeScale, overlapping whatever plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);

  // The main clip or a one-shot is playing (not paused).
  bool isPlaying() const;
  // Seconds into the main clip (0 when it is not playing).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace mg
