/*
 * Formats through std::to_chars, which ignores the locale, and gives "?" if the conversion fails.
 */
#include "box_pushing/number_text.h"

#include <charconv>

namespace mg::pushbox {

std::string NumberText(float value) {
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "?";
  return std::string(buffer, end);
}

}  // namespace mg::pushbox
