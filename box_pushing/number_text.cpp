/*
 * Converts a float to text through a stack buffer, giving "?" when the conversion reports an
 * error.
 */
#include "box_pushing/number_text.h"

#include "runtime/float_chars.h"

namespace mg::pushbox {

std::string NumberText(float value) {
  // Negative zero compares equal to zero, so the assignment drops its sign.
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "?";
  return std::string(buffer, end);
}

}  // namespace mg::pushbox
