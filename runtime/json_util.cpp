#include "runtime/json_util.h"

#include <exception>

#include "runtime/log.h"

namespace mg {
namespace {

// Byte offset where the nesting first passes the bound, or npos. Brackets inside strings do
// not count; malformed text is left to the parser.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
  if (size_t at = TooDeepAt(text); at != std::string_view::npos) {
    if (error) *error = "byte " + std::to_string(at) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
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
