#pragma once
// Clips by resource path ("Audios/spawn", "Sounds/sound_button"). Nothing is read from disk: a
// path is registered with a maker function (the synthesiser) and the clip is made on first
// load. The clip's name is the last part of the path ("spawn"). Made clips are kept up to
// kKeptBytes of samples, the least recently loaded let go first (made again when next
// loaded): every game brings its music and effects, and a session visits them all.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/synth/pcm_clip.h"

namespace mg {

class AudioClips {
 public:
  using Maker = std::function<PcmClip()>;

  // Registering a path again replaces its maker and forgets a clip already made.
  static void Register(const std::string& path, Maker maker);
  static bool Exists(const std::string& path);
  // The clip at path, made on first use; nullptr (logged) when no maker is registered. A clip
  // being made by Prefetch is waited for.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // Starts making the clip at path on a worker thread, so that a later Load finds it made; only
  // for a maker that touches nothing shared, as it runs beside the game. Nothing for a clip
  // made or being made.
  static void Prefetch(const std::string& path);
  // Prefetch is still making the clip: Load would wait.
  static bool Pending(const std::string& path);
  static std::vector<std::string> Paths();
  // Samples of the made clips the registry holds, in bytes.
  static size_t heldBytes();
  static constexpr size_t kKeptBytes = size_t{2} << 20;
  // Forgets every registration and clip (tests).
  static void Clear();
};

}  // namespace mg
