#pragma once
// Number texts the games show.
#include <cstdint>
#include <string>

namespace mg {

// Thousands-separated integer, as "{0:n0}": 1234 -> "1,234", -1234567 -> "-1,234,567".
std::string FormatThousands(int64_t value);

}  // namespace mg
