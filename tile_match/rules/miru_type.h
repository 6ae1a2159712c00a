#pragma once
// The tile colours, in the order their pictures are drawn.
#include <cstdint>
#include <string_view>

namespace mg {

enum class MiruType : int32_t { red = 0, yellow = 1, green = 2, blue = 3, orange = 4, purple = 5 };
inline constexpr int kMiruTypeCount = 6;

constexpr std::string_view MiruTypeName(MiruType type) {
  constexpr std::string_view kNames[kMiruTypeCount] = {"red", "yellow", "green", "blue", "orange", "purple"};
  int i = static_cast<int>(type);
  return i >= 0 && i < kMiruTypeCount ? kNames[i] : "unknown";
}

}  // namespace mg
