#pragma once
// Plays the audio sources' clips and keeps their time. Time is the engine's unscaled clock (a
// virtual clock headless), so a clip stops playing once its length has passed, with a sound
// device or with the silent one. Every start is written to a play log that tests and the
// `expect sound` script check read; the log keeps only the latest starts so that hours of play
// do not grow it, and a count per clip answers "was it played since" for any length of run.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"
#include "runtime/engine.h"
#include "runtime/object.h"

namespace mg {

class AudioSource;

struct SoundPlay {
  double time = 0;         // unscaled seconds since the engine started
  uint64_t frame = 0;
  std::string clip;        // the clip's name ("spawn")
  std::string clipPath;    // its registry path ("Audios/spawn"), or ""
  std::string source;      // the source's object name
  float volume = 1;        // source volume times the one-shot's scale, when it started
  bool oneShot = false;
  bool loop = false;
  bool muted = false;
};

class AudioSystem final : public EngineSystem {
 public:
  // Without a device: silent when the engine is headless, else the mixer from the second
  // frame on (silent until then), falling back to silence (logged) when the mixer cannot open.
  explicit AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;

  // Plays on device from now on; the voices playing or paused carry over to it. Nothing for
  // nullptr.
  void SwitchDevice(std::unique_ptr<AudioDevice> device);

  // The audio system of the current engine, or nullptr.
  static AudioSystem* Current();

  bool silent() const { return device_->IsSilent(); }
  // Multiplies every voice's volume (0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  void BeginFrame() override;
  void EndFrame() override;

  // Used by AudioSource.
  void Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale);
  void Stop(const AudioSource& source);
  void SetPaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  float MainTime(const AudioSource& source) const;

  // The latest starts, oldest first (at most kPlayLogLimit of them).
  const std::vector<SoundPlay>& playLog() const { return log_; }
  void ClearPlayLog() { log_.clear(); }
  // Starts since the engine began, including those the log no longer holds.
  uint64_t playCount() const { return playCount_; }
  // A clip of that name or registry path started after the first `since` starts.
  bool PlayedSince(const std::string& nameOrPath, uint64_t since) const;
  static constexpr size_t kPlayLogLimit = 256;
  size_t voiceCount() const { return voices_.size(); }

  // More voices than this steal the channel of the oldest one-shot.
  static constexpr int kMaxVoices = 64;

 private:
  struct Voice {
    ObjectId source;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1;
    double position = 0;
    bool paused = false;
    bool deviceLoops = false;  // what the device was told; the source's loop flag may change
    int channel = -1;
    float sentVolume = -1;
    uint64_t startFrame = 0;
  };
  int TakeChannel();
  void EndVoice(size_t index);
  float VolumeOf(const Voice& v) const;

  Engine& engine_;
  bool mixerPending_ = false;  // the mixer opens at the start of the second frame
  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::vector<bool> channelsInUse_;
  std::vector<SoundPlay> log_;
  uint64_t playCount_ = 0;
  std::unordered_map<std::string, uint64_t> lastStart_;  // clip name or path -> its latest start's count
  float masterVolume_ = 1;
  AudioSystem* previous_ = nullptr;
};

}  // namespace mg
