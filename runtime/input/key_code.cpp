/*
 * Converts key names to KeyCode values and back. Letters and digits are computed from their offset
 * in consecutive enum values; the other keys come from one table that both directions search.
 */
#include "runtime/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace mg {
namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// Order matters where a key has two names: KeyCodeName returns the first, so Return reads back as
// "return" and Escape as "escape".
constexpr std::array kNamedKeys{
    NamedKey{"left", KeyCode::LeftArrow},     NamedKey{"right", KeyCode::RightArrow},
    NamedKey{"up", KeyCode::UpArrow},         NamedKey{"down", KeyCode::DownArrow},
    NamedKey{"space", KeyCode::Space},        NamedKey{"return", KeyCode::Return},
    NamedKey{"enter", KeyCode::Return},       NamedKey{"escape", KeyCode::Escape},
    NamedKey{"esc", KeyCode::Escape},         NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"delete", KeyCode::Delete},      NamedKey{"tab", KeyCode::Tab},
    NamedKey{"home", KeyCode::Home},          NamedKey{"end", KeyCode::End},
    NamedKey{"lshift", KeyCode::LeftShift},   NamedKey{"rshift", KeyCode::RightShift},
    NamedKey{"lctrl", KeyCode::LeftControl},  NamedKey{"rctrl", KeyCode::RightControl},
};

// The one-character names are views into these literals, so they stay valid after KeyCodeName
// returns.
constexpr std::string_view kLetterNames = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigitNames = "0123456789";

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 1) {
    char c = lower[0];
    // 'c' gives 97 + 2 = 99, which is KeyCode::C.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.name == lower) return k.key;
  return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
  int v = static_cast<int>(key);
  if (v >= static_cast<int>(KeyCode::A) && v <= static_cast<int>(KeyCode::Z))
    return kLetterNames.substr(v - static_cast<int>(KeyCode::A), 1);
  if (v >= static_cast<int>(KeyCode::Alpha0) && v <= static_cast<int>(KeyCode::Alpha9))
    return kDigitNames.substr(v - static_cast<int>(KeyCode::Alpha0), 1);
  for (const NamedKey& k : kNamedKeys)
    if (k.key == key) return k.name;
  return "none";
}

}  // namespace mg
