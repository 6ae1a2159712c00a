/*
 * Registers each clip path with a function that synthesises its sound, and gives the sound player
 * the pick-up clip.
 */
#include "puzzle_10x10/puzzle_1010_sounds.h"

#include "lobby/sound_manager.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/synth/sfx.h"

namespace mg::puzzle1010::sounds {

void Register() {
  struct Entry {
    const char* path;
    Sfx kind;
  };
  const Entry entries[] = {
      {kAddScore, Sfx::RowClear}, {kEle, Sfx::Sparkle}, {kLose, Sfx::Lose}, {kWin, Sfx::WinFanfare},
      {kPlace, Sfx::Drop},        {kRevive, Sfx::PowerUp},
      {"Puzzle1010/pickUp", Sfx::ButtonClick},
  };
  for (const Entry& e : entries) {
    if (AudioClips::Exists(e.path)) continue;
    // Copied for the lambda, which can run after entries is gone.
    Sfx kind = e.kind;
    AudioClips::Register(e.path, [kind] { return MakeSfx(kind); });
  }
  // The player may not exist yet; a later Register call adds the sound then.
  if (SoundManager* player = SoundManager::instance; player && !player->HasSound(kPickUp))
    player->AddSound(kPickUp, AudioClips::Load("Puzzle1010/pickUp"));
}

}  // namespace mg::puzzle1010::sounds
