// The redeem-code table reader on any bytes; every entry it accepts is a normalised code
// with coins a player may be paid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lobby/rewards/redeem_code_table.h"
#include "lobby/rewards/redeem_codes.h"
#include "runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::SetLogToStdout(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto table = mg::RedeemCodeTable::Parse(text);
  if (!table) return 0;
  for (const mg::RedeemEntry& e : *table) {
    if (e.code != mg::RedeemCodes::Normalise(e.code)) std::abort();
    if (e.coins < 0) std::abort();
  }
  (void)mg::RedeemCodes::Normalise(text);
  return 0;
}
