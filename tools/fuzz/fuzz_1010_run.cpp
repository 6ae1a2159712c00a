// The 10x10 kept-run reader on any bytes; what it accepts must write back and read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle_10x10/run_store_1010.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using mg::RunStore1010;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto run = RunStore1010::Decode(text);
  if (!run) return 0;
  auto again = RunStore1010::Decode(RunStore1010::Encode(*run));
  if (!again || !(*again == *run)) std::abort();
  return 0;
}
