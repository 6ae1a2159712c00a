#pragma once
// The stage in play kept in the preferences under "TileMatch.Run" (one compact JSON string,
// written after every move), so leaving for the lobby or a kill loses at most the last move.
#include <optional>
#include <string>

#include "lobby/kept_run.h"
#include "tile_match/rules/miru_run.h"

namespace mg {

class MiruRunStore : public KeptRun<MiruRunStore, MiruRun> {
 public:
  static constexpr const char* kKey = "TileMatch.Run";
  // Far above what a stage holds: a longer value is damaged.
  static constexpr size_t kMaxLength = 64 * 1024;
  static constexpr const char* kKept = "tile match: the kept stage";

  static void Write(const MiruRun& run, nlohmann::json& object) { WriteRun(run, object); }
  static std::optional<MiruRun> Read(const nlohmann::json& object, std::string* why) { return ReadRun(object, why); }
};

}  // namespace mg
