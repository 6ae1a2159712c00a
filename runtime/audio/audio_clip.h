#pragma once
// A sound held in memory: signed 16-bit samples, mono or interleaved stereo. Clips are shared
// data, not scene objects: sources hold them by shared_ptr and the mixer caches one chunk per
// clip.
#include <memory>
#include <string>
#include <vector>

#include "runtime/synth/pcm_clip.h"

namespace mg {

class AudioClip {
 public:
  // A clip with the given name (what logs and `expect sound` show) made from synthesised PCM.
  // Malformed PCM (no channels, no rate) gives an empty, silent clip and a log line.
  static std::shared_ptr<AudioClip> Create(std::string name, PcmClip pcm);

  const std::string& name() const { return name_; }
  // The registry path it was loaded from ("Audios/spawn"), or "" for a clip made directly.
  const std::string& path() const { return path_; }
  int frequency() const { return pcm_.sampleRate; }
  int channels() const { return pcm_.channels; }
  int samples() const { return pcm_.FrameCount(); }  // frames per channel
  // Seconds.
  float length() const { return pcm_.Seconds(); }
  const PcmClip& pcm() const { return pcm_; }

 private:
  friend class AudioClips;
  AudioClip(std::string name, PcmClip pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}
  std::string name_;
  std::string path_;
  PcmClip pcm_;
};

}  // namespace mg
