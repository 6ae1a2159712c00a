#pragma once
// Short background-music loops: a few bars each, made to repeat seamlessly (PcmClip::loops is
// set and the last sample flows into the first).
//   0  lobby: cheerful, C major, 120 bpm
//   1  box pushing: calm puzzle, 84 bpm
//   2  falling blocks: upbeat, A minor, 150 bpm
//   3  every other game: light, G major, 110 bpm
// Indices above 3 give loop 3; negative ones are logged and give loop 3 as well.
#include "runtime/synth/pcm_clip.h"

namespace mg {

constexpr int kMusicLoopCount = 4;

PcmClip MakeMusicLoop(int index);

}  // namespace mg
