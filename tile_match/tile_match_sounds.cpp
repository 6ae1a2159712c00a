/*
 * Ties seven clip paths to a sound kind and variant, each made by a callback given to the clip
 * registry.
 */
#include "tile_match/tile_match_sounds.h"

#include "runtime/audio/audio_clips.h"
#include "runtime/synth/sfx.h"

namespace mg::tilematch::sounds {

void Register() {
  struct Entry {
    const char* path;
    Sfx kind;
    int variant;
  };
  const Entry entries[] = {
      {kClick, Sfx::ButtonClick, 0}, {kFly, Sfx::Whoosh, 0}, {kMatch, Sfx::Combo, 2},
      {kWin, Sfx::WinFanfare, 0},    {kLose, Sfx::Lose, 0},
      {kBlocked, Sfx::Step, 0},      {kTool, Sfx::PowerUp, 0},
  };
  for (const Entry& e : entries) {
    // A path already present keeps its clip, so a repeated call changes nothing.
    if (AudioClips::Exists(e.path)) continue;
    Sfx kind = e.kind;
    int variant = e.variant;
    // Kind and variant are captured by value because entries ends with this call.
    AudioClips::Register(e.path, [kind, variant] { return MakeSfx(kind, variant); });
  }
}

}  // namespace mg::tilematch::sounds
