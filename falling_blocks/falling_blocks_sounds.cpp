/*
 * Binds each clip path to a sound effect kind, with a factory that makes the clip, and loads clips
 * by path.
 */
#include "falling_blocks/falling_blocks_sounds.h"

#include "runtime/audio/audio_clips.h"
#include "runtime/synth/sfx.h"

namespace mg::fallingblocks::sounds {

void Register() {
  struct Entry {
    const char* path;
    Sfx kind;
  };
  const Entry entries[] = {
      {kCursor, Sfx::ButtonClick}, {kDrop, Sfx::Drop}, {kControl, Sfx::MoveTick},
      {kRotate, Sfx::Rotate},      {kLineClear, Sfx::RowClear}, {kGameOver, Sfx::Lose},
      {kHold, Sfx::Whoosh},
  };
  for (const Entry& e : entries) {
    // A path already registered keeps its first factory.
    if (AudioClips::Exists(e.path)) continue;
    Sfx kind = e.kind;
    // Captures the kind by value, because the table is gone once this returns.
    AudioClips::Register(e.path, [kind] { return MakeSfx(kind); });
  }
}

std::shared_ptr<AudioClip> Load(const std::string& path) { return AudioClips::Load(path); }

}  // namespace mg::fallingblocks::sounds
