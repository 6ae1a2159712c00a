#pragma once
// JSON parsing that reports errors instead of throwing into a frame.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mg {

// Arrays and objects nested deeper than this are refused before the parser builds anything.
inline constexpr int kMaxJsonDepth = 64;

// nullopt on a parse error or nesting deeper than kMaxJsonDepth; error (when given) receives
// the reason with its position.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
// Compact one-line text, as the save files store it.
std::string DumpJson(const nlohmann::json& value);

}  // namespace mg
