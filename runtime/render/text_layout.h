#pragma once
// Text settings shared by the UI text and world-space text, and the rich-text parser.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/math.h"

namespace mg {

enum class FontStyle { Normal, Bold };
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A stretch of text with one size and colour. size is in the caller's units (the base size
// unless a <size=N> tag set another); colour is the base colour unless a <color> tag set one.
struct TextRun {
  std::string text;
  float size = 0;
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Besides <size> and <color>, <b> makes a run bold. Tags nest; a closing tag ends the innermost open tag of its kind.
// Anything that is not a well-formed tag (an unknown name, a bad colour, a stray '<') stays in
// the text as written, and tags left open end with the string. Adjacent runs with the same
// size and colour merge; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor);

// Parses #RGB, #RRGGBB or #RRGGBBAA (the '#' optional) and the names the games use (white,
// black, red, green, blue, yellow, orange, grey/gray). False for anything else.
bool ParseHtmlColor(std::string_view s, Color& out);

}  // namespace mg
