#pragma once
// The sound hardware through SDL2_mixer at 44100 Hz stereo. Each clip is converted once to the
// device's format and kept as a chunk while something else holds the clip or it plays.
#include <map>
#include <memory>
#include <vector>

#include "runtime/audio/audio_device.h"

struct Mix_Chunk;

namespace mg {

class MixerAudioDevice final : public AudioDevice {
 public:
  // Opens the device; nullptr (logged) when it cannot, so the caller falls back to silence.
  static std::unique_ptr<MixerAudioDevice> Open();
  ~MixerAudioDevice() override;

  bool IsSilent() const override { return false; }
  void ReserveChannels(int count) override;
  void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetVolume(int channel, float volume) override;

 private:
  MixerAudioDevice() = default;
  struct CachedChunk {
    std::shared_ptr<AudioClip> clip;  // keeps the samples' owner alive with the chunk
    std::vector<unsigned char> data;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
  // Frees the chunks of clips that nothing but this cache holds and no channel plays.
  void DropUnusedChunks();

  int frequency_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  int allocated_ = 0;
  bool ownsAudioSubsystem_ = false;
  std::map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace mg
