/*
 * Supplies the two floating-point conversions, by printing and parsing with the C library on old
 * libc++ and by forwarding to <charconv> elsewhere; both branches report through the same result
 * structs, so callers need not know which one was built.
 */
#include "runtime/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mg {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  char text[32];
  int length = 0;
  // Tries ever longer texts until one reads back as the same float; nine significant digits always
  // suffice. 0.1f stops at precision 1, while 16777216 needs 8, since 7 digits give 1.677722e+07.
  // A NaN never compares equal, so it runs to the end and is written as printed.
  for (int precision = 1; precision <= 9; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  // from_chars takes no leading space, no '+' and no hexadecimal prefix; strtod would.
  std::string text(first, last);
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return {first, std::errc::invalid_argument};
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Out-of-range input still reports where the number ended, and value keeps its old contents.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#endif

}  // namespace mg
