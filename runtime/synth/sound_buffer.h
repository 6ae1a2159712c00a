#pragma once
// A mono float work buffer the synthesiser draws notes into before the result is turned into
// a PcmClip. In wrap mode (for music loops) anything written past the end continues at the
// start, so a note ringing over the loop point is heard at the loop's beginning and the loop
// joins without a seam.
#include <vector>

#include "runtime/synth/pcm_clip.h"
#include "runtime/synth/tone.h"

namespace mg {

class SoundBuffer {
 public:
  explicit SoundBuffer(float seconds, int sampleRate = PcmClip::kSampleRate);

  int SampleRate() const { return sampleRate_; }
  int Size() const { return static_cast<int>(samples_.size()); }
  float Seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  bool wrap() const { return wrap_; }

  // Mixes one note in, starting `at` seconds into the buffer.
  void AddTone(const Tone& tone, float at);
  // Mixes another buffer in, starting `at` seconds into this one.
  void Mix(const SoundBuffer& other, float at, float gain = 1);
  // One-pole low-pass over the whole buffer.
  void LowPass(float cutoffHz);
  void Gain(float gain);
  // Linear fade to silence over the last `seconds`.
  void FadeOut(float seconds);
  float Peak() const;

  // Scales the sound so its loudest sample is `peak` (0..1 of full scale) and rounds it to
  // 16 bits; a silent buffer stays silent.
  PcmClip ToClip(float peak = 0.8f) const;

 private:
  void Accumulate(int index, float value);
  template <Wave W>
  void RenderTone(const Tone& tone, int start);

  int sampleRate_;
  bool wrap_ = false;
  std::vector<float> samples_;
};

}  // namespace mg
