/*
 * Walks UTF-8 text by code points and by user-perceived characters, so that a text field can
 * filter typing, count, and move or delete by whole characters. The walks rest on Decode, which
 * reports a length of at least 1 even for malformed bytes, so the forward loops are sure to
 * advance. Steps backwards guess a start from the continuation bytes and confirm it by decoding
 * forwards. No state is shared; positions are byte offsets into the caller's string.
 */
#include "runtime/ui_controls/utf8_text.h"

#include <algorithm>

namespace mg::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// True for 0x80 to 0xBF, the bytes whose top two bits are 10.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool IsExtender(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) ||    // combining diacritics
         (cp >= 0x1AB0 && cp <= 0x1AFF) ||    // combining diacritics, extended
         (cp >= 0x20D0 && cp <= 0x20FF) ||    // combining marks for symbols (keycaps)
         (cp >= 0xFE00 && cp <= 0xFE0F) ||    // variation selectors
         (cp >= 0x1F3FB && cp <= 0x1F3FF) ||  // skin tones
         (cp >= 0xE0020 && cp <= 0xE007F) ||  // tag characters (subdivision flags)
         cp == kZeroWidthJoiner;
}

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Start of the code point that ends at pos.
size_t PreviousCodePoint(std::string_view s, size_t pos) {
  if (pos == 0) return 0;
  size_t i = pos - 1;
  // At most three continuation bytes belong to one code point.
  for (int k = 0; k < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(s[i])); ++k) --i;
  size_t length = 0;
  // Example: for the bytes C3 A9 and pos 2, i has moved back to 0, the decoded length is 2, and 0
  // + 2 meets pos, so 0 is the start.
  Decode(s, i, length);
  // A lead byte whose sequence does not reach pos was malformed: step one byte only.
  return i + length == pos ? i : pos - 1;
}

char32_t At(std::string_view s, size_t i) {
  size_t length = 0;
  return Decode(s, i, length);
}

}  // namespace

char32_t Decode(std::string_view s, size_t i, size_t& length) {
  // Set before any return, so that each malformed case consumes exactly one byte.
  length = 1;
  if (i >= s.size()) return kReplacement;
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  // C0 and C1 could only start overlong forms, and F5 upwards only values beyond 0x10FFFF, so
  // neither is accepted as a lead byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) { extra = 1; cp = b0 & 0x1F; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { extra = 2; cp = b0 & 0x0F; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { extra = 3; cp = b0 & 0x07; }
  else return kReplacement;
  // i + extra is the offset of the last byte needed; a sequence cut off by the end of the string
  // is malformed.
  if (i + static_cast<size_t>(extra) >= s.size()) return kReplacement;
  for (int k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return kReplacement;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC, the
    // euro sign.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and values beyond Unicode are malformed.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return kReplacement;
  length = static_cast<size_t>(extra) + 1;
  return cp;
}

// The value picks the byte count, and the lead byte carries the bits left over: 0xE9 becomes C3
// A9. The value is not checked, so callers pass at most 0x10FFFF.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string SanitizeTyped(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    size_t length = 0;
    char32_t cp = Decode(in, i, length);
    // A U+FFFD that was really typed decodes with length 3 and is kept; only the length of 1 marks
    // a bad byte.
    bool malformed = cp == kReplacement && length == 1 && static_cast<unsigned char>(in[i]) >= 0x80;
    i += length;
    if (malformed) continue;
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) continue;
    // Decode passes surrogates on as ordinary three-byte values, so they are filtered here.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp == 0x2028 || cp == 0x2029) continue;                          // line and paragraph breaks
    // The mask matches the last two values of each plane, such as 0x1FFFE and 0x1FFFF.
    if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) continue;  // non-characters
    Append(out, cp);
  }
  return out;
}

// A malformed byte counts as one code point, the same step that OffsetOfCodePoint takes.
size_t CodePointCount(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size();) {
    size_t length = 0;
    Decode(s, i, length);
    i += length;
    ++count;
  }
  return count;
}

size_t OffsetOfCodePoint(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) {
    size_t length = 0;
    Decode(s, i, length);
    i += length;
  }
  return i;
}

size_t PreviousCluster(std::string_view s, size_t pos) {
  pos = std::min(pos, s.size());
  if (pos == 0) return 0;
  size_t start = PreviousCodePoint(s, pos);
  char32_t cp = At(s, start);
  // Marks and modifiers belong to what precedes them.
  while (IsExtender(cp) && start > 0) {
    start = PreviousCodePoint(s, start);
    cp = At(s, start);
  }
  // Parts joined by a zero-width joiner are one picture (family, profession emoji).
  while (start > 0) {
    size_t joiner = PreviousCodePoint(s, start);
    // A joiner at offset 0 has nothing before it to join.
    if (At(s, joiner) != kZeroWidthJoiner || joiner == 0) break;
    start = PreviousCodePoint(s, joiner);
    while (IsExtender(At(s, start)) && start > 0) start = PreviousCodePoint(s, start);
  }
  // Two regional indicators make one flag; count the run before to pair them correctly.
  if (IsRegionalIndicator(At(s, start))) {
    size_t run = 0;
    for (size_t p = start; p > 0;) {
      size_t q = PreviousCodePoint(s, p);
      if (!IsRegionalIndicator(At(s, q))) break;
      ++run;
      p = q;
    }
    // With four indicators in a row the last has three before it, an odd run, so it pairs with its
    // neighbour; with three, the last has two before it and stands alone.
    if (run % 2 == 1) start = PreviousCodePoint(s, start);
  }
  return start;
}

// pos must be the start of a character: indicators are paired from there onwards, so starting
// inside a flag would pair its second half with the next flag.
size_t NextCluster(std::string_view s, size_t pos) {
  if (pos >= s.size()) return s.size();
  size_t length = 0;
  char32_t first = Decode(s, pos, length);
  size_t end = pos + length;
  if (IsRegionalIndicator(first) && end < s.size()) {
    size_t l2 = 0;
    if (IsRegionalIndicator(Decode(s, end, l2))) return end + l2;
  }
  while (end < s.size()) {
    size_t l = 0;
    char32_t cp = Decode(s, end, l);
    // A joiner takes in the code point after it, whatever that is. One at the very end falls
    // through and is kept as an extender.
    if (cp == kZeroWidthJoiner && end + l < s.size()) {
      size_t l2 = 0;
      Decode(s, end + l, l2);
      end += l + l2;
      continue;
    }
    if (!IsExtender(cp)) break;
    end += l;
  }
  return end;
}

}  // namespace mg::Utf8
