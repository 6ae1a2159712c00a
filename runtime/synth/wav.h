#pragma once
// A PcmClip as the bytes of a 16-bit PCM WAV file, so the audio layer can hand it to
// SDL_mixer's loader from memory and let it convert to the device's format.
#include <cstdint>
#include <vector>

#include "runtime/synth/pcm_clip.h"

namespace mg {

std::vector<uint8_t> EncodeWav(const PcmClip& clip);

}  // namespace mg
