// The box-pushing save reader on any bytes; what it accepts must write back and read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "box_pushing/game_save_vo.h"
#include "runtime/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mg::SetLogToStdout(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<mg::pushbox::GameSaveVO> save = mg::pushbox::GameSaveFromJson(text);
  if (!save) return 0;
  std::optional<mg::pushbox::GameSaveVO> again = mg::pushbox::GameSaveFromJson(mg::pushbox::GameSaveToJson(*save));
  if (!again || !(*again == *save)) std::abort();
  return 0;
}
