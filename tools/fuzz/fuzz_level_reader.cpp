// The box-pushing level reader and its playability check on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "box_pushing/level_model.h"
#include "runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::SetLogToStdout(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mg::pushbox::LevelModel level(1, text, "fuzz");
  if (level.ok() && level.FindLevelFault().empty()) {
    // A playable level answers every cell query of its own units.
    for (const auto& u : level.boxes) (void)level.IsTarget(u.x, u.y);
    for (const auto& u : level.roles) (void)level.GetUnitVO(u.x, u.y);
  }
  return 0;
}
