#include "runtime/json_util.h"

#include <exception>

#include "runtime/log.h"

namespace mg {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    if (error) {
      // The library's text starts with its own exception id; the reader wants the reason.
      std::string reason = e.what();
      const size_t close = reason.find("] ");
      if (reason.starts_with("[json.exception") && close != std::string::npos) reason.erase(0, close + 2);
      *error = "byte " + std::to_string(e.byte) + ": " + reason;
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::string DumpJson(const nlohmann::json& value) {
  try {
    // Invalid UTF-8 inside a string becomes U+FFFD instead of an exception.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    LogError(std::string("json: cannot write value: ") + e.what());
    return "null";
  }
}

}  // namespace mg
