/*
 * Checks the parser that turns tagged text into styled runs, and the one that reads a colour from
 * a string, each against a table of inputs and expected results. ParseRichText receives a default
 * size of 40 and black, which hold wherever no valid tag is in force. Neither test needs an engine
 * or a rendered frame.
 */
#include <gtest/gtest.h>

#include "runtime/render/text_layout.h"

namespace mg::test {
namespace {

constexpr Color kBase = Color::Black();

struct Case {
  const char* input;
  std::vector<TextRun> runs;
};

TEST(RichText, ParsesIntoRuns) {
  // The alpha 0x80 / 255 is 128 / 255, about 0.502, which is what the last two digits of #00FF0080
  // mean.
  const Color red = Color::Rgb(0xFF0000), half = {0, 1, 0, 0x80 / 255.0f};
  const Case cases[] = {
      {"plain", {{"plain", 40, kBase}}},
      {"", {}},
      {"a<size=60>big</size>b", {{"a", 40, kBase}, {"big", 60, kBase}, {"b", 40, kBase}}},
      {"<color=#FF0000>red</color> rest", {{"red", 40, red}, {" rest", 40, kBase}}},
      {"<color=#00FF0080>half</color>", {{"half", 40, half}}},
      {"<color=red><size=20>x</size>y</color>", {{"x", 20, red}, {"y", 40, red}}},
      {"<b>bold</b>", {{"bold", 40, kBase, true}}},
      {"得分<size=80>12</size>分", {{"得分", 40, kBase}, {"12", 80, kBase}, {"分", 40, kBase}}},
      // Not tags: stay in the text as written.
      {"a < b", {{"a < b", 40, kBase}}},
      {"<size=abc>x", {{"<size=abc>x", 40, kBase}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", 40, kBase}}},
      {"x</size>", {{"x</size>", 40, kBase}}},
      {"<unknown>x", {{"<unknown>x", 40, kBase}}},
      // A tag left open ends with the string; same-styled neighbours merge.
      {"<size=50>open", {{"open", 50, kBase}}},
      {"a<color=#000000>b</color>", {{"ab", 40, kBase}}},
  };
  // The input is printed on failure because the loop shares one expectation among the rows.
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.input, 40, kBase), c.runs) << c.input;
}

TEST(RichText, ParsesHtmlColours) {
  struct ColorCase { const char* text; bool ok; Color want; };
  const ColorCase cases[] = {
      {"#FFFFFF", true, Color::White()},
      {"#000", true, Color::Black()},
      {"00FF00", true, Color::Rgb(0x00FF00)},
      {"#FF000000", true, {1, 0, 0, 0}},
      {"\"#0000FF\"", true, Color::Rgb(0x0000FF)},
      {"yellow", true, Color::Rgb(0xFFFF00)},
      {"#12345", false, {}},
      {"nope", false, {}},
  };
  for (const ColorCase& c : cases) {
    Color got;
    ASSERT_EQ(ParseHtmlColor(c.text, got), c.ok) << c.text;
    // A rejected string is judged by the return value alone, so what the parser leaves in got is
    // not pinned down.
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.text;
    }
  }
}

}  // namespace
}  // namespace mg::test
