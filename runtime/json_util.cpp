#include "runtime/json_util.h"

#include <exception>

#include "runtime/log.h"

namespace mg {
namespace {

// Where the text first passes a limit, and which; brackets inside strings do not count. The
// number of values is bounded above by the separators and brackets. Malformed text is left
// to the parser.
struct Excess {
  size_t at = std::string_view::npos;
  std::string what;
};

Excess ScanLimits(std::string_view text, const JsonLimits& limits) {
  int depth = 0;
  size_t values = 1;
  bool inString = false;
  size_t stringStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      if (i - stringStart > limits.stringBytes)
        return {stringStart, "a string longer than " + std::to_string(limits.stringBytes) + " bytes"};
      continue;
    }
    if (c == '"') {
      inString = true;
      stringStart = i;
    } else if (c == '[' || c == '{') {
      if (++depth > limits.depth) return {i, "nested deeper than " + std::to_string(limits.depth) + " levels"};
      ++values;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',') {
      ++values;
    }
    if (values > limits.values) return {i, "more than " + std::to_string(limits.values) + " values"};
  }
  return {};
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
  if (Excess excess = ScanLimits(text, limits); excess.at != std::string_view::npos) {
    if (error) *error = "byte " + std::to_string(excess.at) + ": " + excess.what;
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
