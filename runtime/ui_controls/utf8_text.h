#pragma once
// UTF-8 editing helpers for text fields. Offsets are byte offsets that always sit on code point
// boundaries; malformed input never makes them split a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mg::Utf8 {

// Decodes the code point at byte offset i; sets length to its byte count. Malformed bytes
// decode as U+FFFD with length 1.
char32_t Decode(std::string_view s, size_t i, size_t& length);
void Append(std::string& out, char32_t cp);

// Text fit for a one-line field: malformed sequences, control characters (C0, DEL, C1),
// line breaks, surrogates and non-characters are dropped; everything else (CJK, emoji) stays.
std::string SanitizeTyped(std::string_view in);

size_t CodePointCount(std::string_view s);
// The byte offset after the first n code points (the string's size when it has fewer).
size_t OffsetOfCodePoint(std::string_view s, size_t n);

// Start of the user-perceived character that ends at pos: a code point together with the
// combining marks, variation selectors, skin-tone modifiers and zero-width-joined parts that
// belong to it, or a pair of regional indicators (a flag). What one backspace removes.
size_t PreviousCluster(std::string_view s, size_t pos);
// End of the user-perceived character that starts at pos.
size_t NextCluster(std::string_view s, size_t pos);

}  // namespace mg::Utf8
