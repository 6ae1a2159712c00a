#pragma once
// JSON parsing that reports errors instead of throwing into a frame.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mg {

// nullopt on a parse error; error (when given) receives the reason with its position.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
// Compact one-line text, as the save files store it.
std::string DumpJson(const nlohmann::json& value);

}  // namespace mg
