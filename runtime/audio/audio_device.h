#pragma once
// What the audio system asks of the sound hardware. Channels are chosen by the system, so a
// voice never stops a channel that another voice has taken over.
#include <memory>

namespace mg {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool IsSilent() const = 0;
  // Makes sure channels 0..count-1 exist.
  virtual void ReserveChannels(int count) = 0;
  virtual void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
};

// Plays nothing: the audio system keeps time and the log without it (headless runs, tests, or
// a machine whose sound device cannot open).
class SilentAudioDevice final : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  void ReserveChannels(int) override {}
  void Play(int, const std::shared_ptr<AudioClip>&, bool, float) override {}
  void Stop(int) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void SetVolume(int, float) override {}
};

}  // namespace mg
