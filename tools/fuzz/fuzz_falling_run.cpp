// The falling-blocks kept-game reader on any bytes; what it accepts must write back and read the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "falling_blocks/eluosi_block_run_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<mg::ELuoSiBlockRun> run = mg::ELuoSiBlockRunStore::Decode(text);
  if (!run) return 0;
  std::optional<mg::ELuoSiBlockRun> again = mg::ELuoSiBlockRunStore::Decode(mg::ELuoSiBlockRunStore::Encode(*run));
  if (!again || !(*again == *run)) std::abort();
  return 0;
}
