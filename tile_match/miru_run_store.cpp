/*
 * Keeps a single stage under way as text in the preferences, where each Save replaces the one
 * before and Load hands back a run only when the text parses.
 */
#include "tile_match/miru_run_store.h"

#include <string>

#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/prefs.h"

namespace mg::MiruRunStore {

std::optional<MiruRun> Load() {
  PrefStore& prefs = Engine::Current().prefs();
  if (!prefs.HasKey(kKey)) return std::nullopt;
  std::string why;
  std::optional<MiruRun> run = ReadRun(prefs.GetString(kKey), &why);
  if (!run) {
    LogError("tile match: the kept stage is damaged (" + why + "); a new game starts");
    // Dropped so the next Load finds no key instead of failing and logging again.
    prefs.DeleteKey(kKey);
  }
  return run;
}

void Save(const MiruRun& run) { Engine::Current().prefs().SetString(kKey, WriteRun(run)); }

void Clear() {
  PrefStore& prefs = Engine::Current().prefs();
  if (prefs.HasKey(kKey)) prefs.DeleteKey(kKey);
}

}  // namespace mg::MiruRunStore
