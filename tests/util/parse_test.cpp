/*
 * Checks the wrappers around the JSON and XML parsers, which report bad input through their return
 * value and an optional error text with a position, so callers need no exception handling. JSON is
 * also held to bounds on nesting, number of values and string length.
 */
#include <gtest/gtest.h>

#include "runtime/json_util.h"
#include "runtime/xml_util.h"

namespace mg {
namespace {

TEST(Json, ParsesAndDumpsCompact) {
  std::optional<nlohmann::json> value = ParseJson(R"( { "b": [1, 2.5, "x"], "a": "\u00e9t\u00e9" } )");
  ASSERT_TRUE(value.has_value());
  // Keys come out sorted because nlohmann::json keeps objects in an ordered map, and é is written
  // as UTF-8 and not as an escape.
  EXPECT_EQ(DumpJson(*value), "{\"a\":\"été\",\"b\":[1,2.5,\"x\"]}");
}

TEST(Json, ErrorsAreReportedWithPosition) {
  const char* bad[] = {"", "{", "{\"a\":}", "[1,2", "{\"a\":1} trailing", "nul"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
    EXPECT_NE(error.find("byte "), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseJson("[1,,2]").has_value());  // no error text asked for
}

TEST(Json, NestingDeeperThanTheBoundIsRefusedBeforeParsing) {
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJson(deepest).has_value());
  std::string error;
  // The object adds one level around the deepest text allowed, so objects and arrays count towards
  // the same bound.
  const std::string tooDeep = "{\"a\":" + deepest + "}";
  EXPECT_FALSE(ParseJson(tooDeep, &error).has_value());
  EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
  EXPECT_FALSE(ParseJson(std::string(1000000, '['), &error).has_value());
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(ParseJson("[\"" + std::string(200, '[') + "\\\"\"]").has_value());
}

TEST(Json, AStoredFilePastItsBoundsIsRefusedBeforeParsing) {
  // 4 MiB of empty objects used to take ~285 MiB to parse.
  auto objects = [](size_t n) {
    // Builds an array of n empty objects: n = 2 gives `[{},{}]`.
    std::string text = "[";
    for (size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
    return text + "]";
  };
  struct Case {
    std::string text;
    const char* refusal;  // nullptr: parsed
  };
  // 20000 objects stay below the 50000 values and 1400000 do not. A string of 65534 bytes passes
  // and one of 65537 is refused; keys are held to the same length.
  const Case cases[] = {
      {objects(20000), nullptr},
      {objects(1400000), "more than 50000 values"},
      {"{\"k\":\"" + std::string(64 * 1024 - 2, 'x') + "\"}", nullptr},
      {"{\"k\":\"" + std::string(64 * 1024 + 1, 'x') + "\"}", "a string longer than 65536 bytes"},
      {"{\"" + std::string(70000, 'k') + "\":1}", "a string longer than 65536 bytes"},
      {"[\"a,b,{[\"]", nullptr},  // separators inside a string are no values
  };
  for (const Case& c : cases) {
    std::string error;
    const bool parsed = ParseJson(c.text, &error, kStoredFileJsonLimits).has_value();
    EXPECT_EQ(parsed, c.refusal == nullptr) << c.text.substr(0, 40) << ": " << error.substr(0, 80);
    if (c.refusal) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
    EXPECT_TRUE(ParseJson(c.text).has_value()) << "other readers keep their own bounds";
  }
}

// The two bytes are not valid UTF-8, on which nlohmann's dump throws by default. What replaces
// them is left open; the result must parse again.
TEST(Json, InvalidUtf8DumpsWithoutThrowing) {
  nlohmann::json value = std::string("ok\xff\xfe");
  std::string text = DumpJson(value);
  EXPECT_EQ(text.substr(0, 3), "\"ok");
  EXPECT_TRUE(ParseJson(text).has_value());
}

TEST(Xml, ParsesDocument) {
  pugi::xml_document doc;
  ASSERT_TRUE(ParseXml(R"(<level id="3"><row>#.#</row></level>)", doc));
  EXPECT_EQ(doc.child("level").attribute("id").as_int(), 3);
  EXPECT_STREQ(doc.child("level").child_value("row"), "#.#");
}

TEST(Xml, ErrorsAreReportedWithOffset) {
  const char* bad[] = {"", "<a><b></a>", "<a x=1/>", "<a>"};
  for (const char* text : bad) {
    pugi::xml_document doc;
    std::string error;
    EXPECT_FALSE(ParseXml(text, doc, &error)) << text;
    EXPECT_NE(error.find("at offset"), std::string::npos) << error;
    // pugixml can leave a partly built tree after an error, so the document must be empty for a
    // caller that ignores the result.
    EXPECT_FALSE(doc.first_child()) << text;
  }
}

}  // namespace
}  // namespace mg
