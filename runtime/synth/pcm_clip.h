#pragma once
// A finished sound: signed 16-bit samples at 44100 Hz, mono or interleaved stereo. The audio
// layer turns it into a mixer chunk (directly, or through EncodeWav).
#include <cstdint>
#include <vector>

namespace mg {

struct PcmClip {
  static constexpr int kSampleRate = 44100;

  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when stereo
  // Made to repeat: the last frame flows into the first without a click.
  bool loops = false;

  bool IsEmpty() const { return samples.empty() || channels <= 0; }
  int FrameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(FrameCount()) / sampleRate : 0.0f; }
  // The largest sample magnitude, 0..32768.
  int Peak() const;
  // The same sound on two channels (a stereo clip is returned unchanged).
  PcmClip ToStereo() const;
  // FNV-1a over format and samples: stable across runs, used to cache and to pin sounds.
  uint64_t Hash() const;
};

}  // namespace mg
