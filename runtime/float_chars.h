#pragma once
// std::to_chars of a float (its shortest text that reads back as the same float) and
// std::from_chars of a double. The browser build's C++ library (libc++ 13) has only the integer
// forms, so there these are made from snprintf and strtod; everywhere else they are the
// standard ones. Use these for floating-point numbers, <charconv> directly for integers.
#include <charconv>

namespace mg {

std::to_chars_result FloatToChars(char* first, char* last, float value);
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value);

}  // namespace mg
