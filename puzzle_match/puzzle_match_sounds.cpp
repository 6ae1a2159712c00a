/*
 * Synthesises the game's effects and makes them playable by name. Register ties a sound generator
 * to each name's path, AddToSoundManager lists the same names with the sound manager, and Play
 * asks for one by name. Both walk the table from Entries, so a new effect needs a row there.
 */
#include "puzzle_match/puzzle_match_sounds.h"

#include <algorithm>
#include <vector>

#include "lobby/play_sound.h"
#include "lobby/sound_manager.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/synth/sfx.h"

namespace mg::puzzlematch::sounds {
namespace {

constexpr int kChainSounds = 8;

struct Entry {
  std::string name;
  Sfx kind;
  int variant;
};

std::vector<Entry> Entries() {
  std::vector<Entry> entries = {
      {kSwap, Sfx::Whoosh, 0},   {kSwingBack, Sfx::Error, 0},      {kLine, Sfx::RowClear, 0},
      {kBlast, Sfx::Bomb, 0},    {kColorBomb, Sfx::Sparkle, 0},    {kSpecialMade, Sfx::PowerUp, 0},
      {kShuffle, Sfx::Whoosh, 3}, {kWin, Sfx::WinFanfare, 0},      {kLose, Sfx::Lose, 0},
      {kTick, Sfx::MoveTick, 0}, {kIce, Sfx::Shutter, 1},
      {kStar, Sfx::Sparkle, 2},
      // A knock of wood, a clink of metal, a chime for an ingredient brought home.
      {kCrate, Sfx::Push, 2},    {kChain, Sfx::Shutter, 2},        {kIngredient, Sfx::Coin, 1},
  };
  // Starts at 1 because Match clamps 0 up to 1, which would enter pm_match1 twice.
  for (int i = 1; i <= kChainSounds; ++i) entries.push_back({Match(i), Sfx::Combo, i});
  return entries;
}

// Under "Sounds/", where the sound manager loads a named clip it holds no clip for yet.
std::string PathOf(const std::string& name) { return "Sounds/" + name; }

}  // namespace

// Keeps long cascades on a registered name: 0 gives pm_match1, 12 gives pm_match8.
std::string Match(int chain) { return "pm_match" + std::to_string(std::clamp(chain, 1, kChainSounds)); }

void Register() {
  for (const Entry& e : Entries()) {
    if (AudioClips::Exists(PathOf(e.name))) continue;
    Sfx kind = e.kind;
    int variant = e.variant;
    // The lambda copies both values, since the temporary entry list is gone after the loop.
    AudioClips::Register(PathOf(e.name), [kind, variant] { return MakeSfx(kind, variant); });
  }
}

void AddToSoundManager() {
  SoundManager* manager = SoundManager::instance;
  if (!manager) return;
  for (const Entry& e : Entries())
    if (!manager->HasSound(e.name)) manager->AddSound(e.name, nullptr);
}

void Play(const std::string& name) { PlaySound::Play(name); }

}  // namespace mg::puzzlematch::sounds
