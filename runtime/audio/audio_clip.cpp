/*
 * Turns synthesised PCM into shared clips; a malformed format is swapped for an empty one, so
 * callers still get a non-null clip.
 */
#include "runtime/audio/audio_clip.h"

#include "runtime/log.h"

namespace mg {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, PcmClip pcm) {
  // Five samples over 2 channels leave a remainder of 1, half a frame, and are refused.
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 ||
      pcm.samples.size() % static_cast<size_t>(std::max(pcm.channels, 1)) != 0) {
    LogError("audio: clip \"" + name + "\" has a malformed format (" + std::to_string(pcm.channels) + " channels, " +
             std::to_string(pcm.sampleRate) + " Hz, " + std::to_string(pcm.samples.size()) +
             " samples); it stays silent");
    pcm = PcmClip{};
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

}  // namespace mg
