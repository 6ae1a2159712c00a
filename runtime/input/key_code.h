#pragma once
// Keys the games and scripts name. Values are explicit so logs and saved settings stay stable.
#include <string_view>

namespace mg {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
};

inline constexpr int kKeyCodeLimit = 320;  // every KeyCode value is below this

// Script names: left right up down space return (enter) escape (esc) backspace delete tab home
// end, a..z, 0..9. KeyCode::None for anything else.
KeyCode KeyCodeFromName(std::string_view name);
// A lower-case name that KeyCodeFromName reads back; "none" for unknown keys.
std::string_view KeyCodeName(KeyCode key);

}  // namespace mg
