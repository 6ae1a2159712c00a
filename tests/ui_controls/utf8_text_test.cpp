// UTF-8 editing: what one backspace removes and what typing keeps.
#include <gtest/gtest.h>

#include "runtime/ui_controls/utf8_text.h"

namespace mg::test {
namespace {

struct ClusterCase {
  const char* name;
  std::string text;
  std::string afterBackspace;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const ClusterCase& c, std::ostream* os) { *os << c.name; }
};

// Each case deletes backwards from the end of its text, as one press of backspace would.
class PreviousClusterTest : public testing::TestWithParam<ClusterCase> {};

TEST_P(PreviousClusterTest, RemovesOneWholeCharacter) {
  const ClusterCase& c = GetParam();
  // The call gives the offset where the last cluster begins; the text before it is what a
  // backspace leaves.
  size_t start = Utf8::PreviousCluster(c.text, c.text.size());
  EXPECT_EQ(c.text.substr(0, start), c.afterBackspace);
  // Stepping forward from that offset must end where the step back began, so that both directions
  // agree on the borders.
  EXPECT_EQ(Utf8::NextCluster(c.text, start), c.text.size());
}

// A cluster can span several code points: the family is three emoji held together by two joiners,
// and all five go at once. Flags are pairs of regional indicators, so four of them lose only the
// last two. In a cut-off sequence just one byte goes, which leaves "a\xE4".
INSTANTIATE_TEST_SUITE_P(
    Texts, PreviousClusterTest,
    testing::Values(ClusterCase{"ascii", "ab", "a"},
                    ClusterCase{"chinese", "你好", "你"},
                    ClusterCase{"emoji", "a\U0001F600", "a"},
                    ClusterCase{"skin_tone", "a\U0001F44D\U0001F3FD", "a"},
                    ClusterCase{"variation_selector", "x\u2764\uFE0F", "x"},
                    ClusterCase{"family", "a\U0001F468\u200D\U0001F469\u200D\U0001F467", "a"},
                    ClusterCase{"two_flags", "\U0001F1E8\U0001F1F3\U0001F1EF\U0001F1F5", "\U0001F1E8\U0001F1F3"},
                    ClusterCase{"combining_mark", "ne\u0301", "n"},
                    ClusterCase{"malformed_tail", "a\xE4\xBD", "a\xE4"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Utf8Text, SanitizeDropsControlsBreaksAndMalformedBytes) {
  // The literal is split after \x01 because a hex escape would otherwise take in the d that
  // follows.
  EXPECT_EQ(Utf8::SanitizeTyped("a\tb\nc\r\x01" "d\x7F"), "abcd");
  EXPECT_EQ(Utf8::SanitizeTyped("x\xC2\x85y"), "xy");                   // C1 control
  EXPECT_EQ(Utf8::SanitizeTyped("a\xFF\xC3" "b\xE4\xBD"), "ab");         // stray and cut-off bytes
  EXPECT_EQ(Utf8::SanitizeTyped("\xC0\xAF\xED\xA0\x80z"), "z");          // overlong, surrogate
  EXPECT_EQ(Utf8::SanitizeTyped("你好 \U0001F600!"), "你好 \U0001F600!");  // kept as typed
  // The length is given because a string built from the bare literal would end at the zero byte.
  EXPECT_EQ(Utf8::SanitizeTyped(std::string("a\0b", 3)), "ab");
}

TEST(Utf8Text, CountsAndOffsetsByCodePoint) {
  const std::string s = "a你\U0001F600";
  EXPECT_EQ(Utf8::CodePointCount(s), 3u);
  // The offset is in bytes: 1 for the a and 3 for the Chinese character make 4. An index past the
  // end gives the size of the text.
  EXPECT_EQ(Utf8::OffsetOfCodePoint(s, 2), 4u);
  EXPECT_EQ(Utf8::OffsetOfCodePoint(s, 9), s.size());
}

}  // namespace
}  // namespace mg::test
