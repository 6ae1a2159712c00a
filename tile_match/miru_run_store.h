#pragma once
// The stage in play kept in the preferences under "TileMatch.Run" (one compact JSON string,
// written after every move), so leaving for the lobby or a kill loses at most the last move.
#include <optional>

#include "tile_match/rules/miru_run.h"

namespace mg::MiruRunStore {

inline constexpr const char* kKey = "TileMatch.Run";

// The kept run; a damaged one is logged and dropped from the store (no other key is touched).
std::optional<MiruRun> Load();
void Save(const MiruRun& run);
void Clear();

}  // namespace mg::MiruRunStore
