/*
 * Splits marked-up text into runs of one size, colour and weight, and reads the colour values used
 * in tags. The parser gathers plain characters in a buffer and keeps a stack each for sizes and
 * colours and a counter for bold. A recognised tag first turns the buffer into a run with the
 * current style and then changes the style, so that order matters. A rejected tag changes nothing
 * and its characters go into the buffer as text.
 */
#include "runtime/render/text_layout.h"

#include <cstdlib>

namespace mg {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool ParseSize(std::string_view s, float& out) {
  if (s.empty()) return false;
  std::string text(s);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // The number must fill the whole string, so "12px" fails. Sizes lie above 0 and up to 1000; NaN
  // fails the first comparison, and out is left untouched on failure.
  if (end != text.c_str() + text.size() || !(v > 0) || v > 1000) return false;
  out = v;
  return true;
}

std::string_view Unquote(std::string_view s) {
  // Only a matching pair is removed, and the length check keeps a lone quote from counting as both
  // ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

bool ParseHtmlColor(std::string_view s, Color& out) {
  s = Unquote(s);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
  } else {
    struct Named { const char* name; uint32_t rgb; };
    static const Named kNames[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},
                                   {"green", 0x008000}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00},
                                   {"orange", 0xFFA500}, {"grey", 0x808080}, {"gray", 0x808080},
                                   {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF}, {"purple", 0x800080}};
    std::string name = Lower(s);
    for (const Named& n : kNames)
      if (name == n.name) {
        out = Color::Rgb(n.rgb);
        return true;
      }
  }
  // A word that is not in the table also arrives here, so "ff0000" works without its '#', while
  // other words fail on length or on a digit.
  if (s.size() != 3 && s.size() != 6 && s.size() != 8) return false;
  uint32_t v[8] = {};
  for (size_t i = 0; i < s.size(); ++i) {
    int d = HexDigit(s[i]);
    if (d < 0) return false;
    v[i] = static_cast<uint32_t>(d);
  }
  if (s.size() == 3) {
    // Multiplying by 17 doubles the digit: F gives 255 and 8 gives 136, which is 0x88.
    out = {v[0] * 17 / 255.0f, v[1] * 17 / 255.0f, v[2] * 17 / 255.0f, 1};
    return true;
  }
  auto byte = [&](int i) { return (v[i] * 16 + v[i + 1]) / 255.0f; };
  out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
  return true;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor) {
  std::vector<TextRun> runs;
  // The base values sit at the bottom of the stacks and are not popped, so back() is valid
  // throughout.
  std::vector<float> sizes{baseSize};
  std::vector<Color> colors{baseColor};
  int bold = 0;
  std::string pending;

  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run{std::move(pending), sizes.back(), colors.back(), bold > 0};
    pending.clear();
    // Joins a run to the one before it when the style ends up unchanged, as in "a<b></b>c", which
    // gives the single run "ac".
    if (!runs.empty() && runs.back().size == run.size && runs.back().color == run.color && runs.back().bold == run.bold)
      runs.back().text += run.text;
    else
      runs.push_back(std::move(run));
  };
  // Applies the tag body (between '<' and '>'); false when it is not a tag we know.
  auto apply = [&](std::string_view body) {
    std::string name = Lower(body.substr(0, body.find('=')));
    std::string_view value = body.find('=') == std::string_view::npos ? std::string_view{} : body.substr(body.find('=') + 1);
    if (name == "size" && !value.empty()) {
      float v = 0;
      if (!ParseSize(Unquote(value), v)) return false;
      flush();
      sizes.push_back(v);
      return true;
    }
    if (name == "color" && !value.empty()) {
      Color c;
      if (!ParseHtmlColor(value, c)) return false;
      flush();
      colors.push_back(c);
      return true;
    }
    if (name == "b" && value.empty()) {
      flush();
      ++bold;
      return true;
    }
    if (name == "i" && value.empty()) return true;  // no italic face: the tag is accepted and ignored
    // A closing tag with nothing open fails this test and stays in the text as written.
    if (name == "/size" && sizes.size() > 1) {
      flush();
      sizes.pop_back();
      return true;
    }
    if (name == "/color" && colors.size() > 1) {
      flush();
      colors.pop_back();
      return true;
    }
    if (name == "/b" && bold > 0) {
      flush();
      --bold;
      return true;
    }
    if (name == "/i") return true;
    return false;
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // A '<' that meets another '<' before any '>' is plain text, so in "1 < 2 <b>x</b>" the
      // first one is kept and <b> still works.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
          apply(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
    }
    pending += text[i];
    ++i;
  }
  // Text after the last tag is still in the buffer and would be lost without this.
  flush();
  return runs;
}

}  // namespace mg
