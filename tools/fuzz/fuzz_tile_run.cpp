// The tile-match kept-stage reader on any bytes: what it accepts must write back and read the
// same, and the check against a stage answers for anything read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tile_match/miru_run_store.h"

namespace {

// Two layers, the lower under the middle of the upper: cells the reader's tiles may or may
// not name.
const mg::MiruStage& Stage() {
  static const mg::MiruStage stage{1, {{1, 3, 2, {1, 0, 1, 0, 0, 0}}, {2, 3, 2, {1, 0, 1, 1, 1, 1}}}};
  return stage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto run = mg::MiruRunStore::Decode(text);
  if (!run) return 0;
  auto again = mg::MiruRunStore::Decode(mg::MiruRunStore::Encode(*run));
  if (!again || !(*again == *run)) std::abort();
  (void)mg::CheckRunFits(*run, Stage());
  return 0;
}
