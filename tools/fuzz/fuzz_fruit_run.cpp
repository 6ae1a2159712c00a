// The fruit-merge kept-run reader on any bytes; what it accepts must write back and read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fruit_merge/fruit_run_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using mg::PEVRA_BigWatermelon::FruitRunStore;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto run = FruitRunStore::Decode(text);
  if (!run) return 0;
  auto again = FruitRunStore::Decode(FruitRunStore::Encode(*run));
  if (!again || !(*again == *run)) std::abort();
  return 0;
}
