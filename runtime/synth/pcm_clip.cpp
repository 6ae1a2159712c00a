/*
 * Measures, widens and fingerprints a clip in single passes over its samples, leaving the clip
 * itself unchanged.
 */
#include "runtime/synth/pcm_clip.h"

#include <cstdlib>

namespace mg {

int PcmClip::Peak() const {
  int peak = 0;
  // In int, -32768 has the magnitude 32768, which int16_t cannot hold.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

PcmClip PcmClip::ToStereo() const {
  if (channels != 1) return *this;
  PcmClip out = *this;
  out.channels = 2;
  out.samples.resize(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) out.samples[2 * i] = out.samples[2 * i + 1] = samples[i];
  return out;
}

uint64_t PcmClip::Hash() const {
  uint64_t h = 1469598103934665603ull;
  // Shifting out the low byte first gives the same hash on either byte order.
  auto mix = [&h](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      h ^= (v >> (i * 8)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  mix(static_cast<uint32_t>(sampleRate), 4);
  mix(static_cast<uint32_t>(channels), 4);
  mix(loops ? 1u : 0u, 1);
  for (int16_t s : samples) mix(static_cast<uint16_t>(s), 2);
  return h;
}

}  // namespace mg
