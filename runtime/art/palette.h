#pragma once
// The collection's one flat, friendly colour set. Every sprite the factory makes takes its
// colours from here so the games look like one family.
#include <array>

#include "runtime/math.h"

namespace mg {

// Towards white / black by t (0..1), alpha kept.
constexpr Color Lighter(Color c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
constexpr Color Darker(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

namespace palette {

constexpr Color kBackground = Color::Rgb(0x8fd3f4);      // sky blue, top of the screen
constexpr Color kBackgroundLow = Color::Rgb(0xc9ecfb);   // lighter, bottom of the screen
constexpr Color kPanel = Color::Rgb(0xfff8ec);           // cream card
constexpr Color kPanelEdge = Color::Rgb(0xf0d5a8);       // its rim and title band shadow
constexpr Color kTitleBand = Color::Rgb(0xff9f43);       // popup title band
constexpr Color kPrimaryButton = Color::Rgb(0x43c463);   // green: play, confirm
constexpr Color kSecondaryButton = Color::Rgb(0x4da3ff); // blue: other choices
constexpr Color kAccent = Color::Rgb(0xff7a59);          // coral highlights, badges
constexpr Color kCoinGold = Color::Rgb(0xffc72c);
constexpr Color kCoinGoldDark = Color::Rgb(0xe59400);
constexpr Color kTextDark = Color::Rgb(0x4a3b32);        // warm brown instead of black
constexpr Color kTextLight = Color::Rgb(0xffffff);
// Texts in colour on the cream card and other light plates, deep enough to read (4.5:1 and
// more on kPanel and on its warmer highlights).
constexpr Color kTextMuted = Color::Rgb(0x6f655c);   // notes, footnotes, placeholders
constexpr Color kTextGold = Color::Rgb(0x8f5200);    // coin amounts
constexpr Color kTextAccent = Color::Rgb(0xb33a0a);  // headings in the accent colour
constexpr Color kTextBlue = Color::Rgb(0x1f5fae);    // counters in the secondary colour
constexpr Color kDangerDeep = Color::Rgb(0xc62828);  // warnings in text, badges under white numbers
constexpr Color kSuccess = Color::Rgb(0x3cc46b);
constexpr Color kDanger = Color::Rgb(0xf0524f);
constexpr Color kDisabled = Color::Rgb(0xb9b4ae);
constexpr Color kShadow = Color::Rgb(0x1d2a3a, 0.28f);   // soft drop shadows
constexpr Color kOutline = Color::Rgb(0x4a3b32, 0.9f);   // face features, thin outlines

// Pastel block colours: red, orange, yellow, green, teal, blue, purple, pink.
constexpr std::array<Color, 8> kBlocks = {
    Color::Rgb(0xff8a80), Color::Rgb(0xffb74d), Color::Rgb(0xffe066), Color::Rgb(0x8bd67a),
    Color::Rgb(0x6ed3cf), Color::Rgb(0x74b3ff), Color::Rgb(0xb39dff), Color::Rgb(0xf7a1d0),
};

// Index taken modulo the count, negatives included, so any number picks a colour.
constexpr Color Block(int index) {
  int n = static_cast<int>(kBlocks.size());
  return kBlocks[static_cast<size_t>(((index % n) + n) % n)];
}

}  // namespace palette
}  // namespace mg
