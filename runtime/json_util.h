#pragma once
// JSON parsing that reports errors instead of throwing into a frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mg {

// Arrays and objects nested deeper than this are refused before the parser builds anything.
inline constexpr int kMaxJsonDepth = 64;

// What a text may hold before the parser builds anything from it. A parsed value takes up to
// ~200 bytes however short its text ("{}," is three), so the bytes of a file alone do not
// bound the memory its parse takes.
struct JsonLimits {
  int depth = kMaxJsonDepth;
  size_t values = SIZE_MAX;       // values of any kind, nested ones included
  size_t stringBytes = SIZE_MAX;  // the longest string (keys included), as written
};
// The files the game writes and reads back (preferences, the box-pushing save) hold a few
// hundred values and short strings; these bounds are far past that and keep the memory a
// parse of the largest such file (4 MiB) takes to a few tens of MiB.
inline constexpr JsonLimits kStoredFileJsonLimits{kMaxJsonDepth, 50'000, 64 * 1024};

// nullopt on a parse error or a text past limits; error (when given) receives the reason with
// its position.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        const JsonLimits& limits = JsonLimits{});
// Compact one-line text, as the save files store it.
std::string DumpJson(const nlohmann::json& value);

}  // namespace mg
