#pragma once
// Lays text out in a box and turns it into glyph quads; shared by the UI text and world text.
// The caller's units are whatever its box is in (canvas units, world units); pixelsPerUnit says
// how many screen pixels one unit covers, so glyphs are rasterised at the size they appear.
#include <string_view>
#include <vector>

#include "runtime/render/draw_list.h"
#include "runtime/render/text_layout.h"

namespace mg {

struct Affine2D;

struct TextSettings {
  float fontSize = 40;       // caller units
  float pixelsPerUnit = 1;   // screen pixels per caller unit
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1;
  // Multiplies every size, the base size and <size=N> tags alike (best fit shrinks with it).
  float sizeScale = 1;
  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  uint32_t codepoint = 0;
  uint16_t pixelSize = 0;
  bool bold = false;
  uint16_t page = 0;
  Rect source;  // pixels in the glyph page (the white glyph)
  Rect local;   // caller units, y up, minimum corner
  Color color;  // from a <color> tag, unless usesBaseColor
  bool usesBaseColor = true;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size;  // extent of the laid-out lines, caller units
  int lineCount = 0;
  // The text does not fit its box: a line is wider than the box, lines were dropped, or ink
  // reaches above or below it. Never set for a box without area (nothing to fit).
  bool overflows = false;
};

// box: caller units, y up (x, y: minimum corner). Lines that do not fit a truncating box are
// dropped, except the first, so a slightly small box still shows something.
TextBlock LayoutText(std::string_view text, const TextSettings& settings, Rect box);
// The size the text takes without a box (no wrapping), caller units.
Vec2 MeasureText(std::string_view text, const TextSettings& settings);

// Appends the block's glyphs, mapped through toWorld into the list's caller space. Glyphs
// without a <color> tag take baseColor; alpha multiplies every glyph.
void DrawTextBlock(DrawList& out, const TextBlock& block, const Affine2D& toWorld, Color baseColor, float alpha);

// Appends under the block (call first) each glyph's outline, radiusPx screen pixels wide, all in
// color: one quad a glyph, whatever its <color> tag.
void DrawTextOutline(DrawList& out, const TextBlock& block, const Affine2D& toWorld, float radiusPx, Color color,
                     float alpha);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);

}  // namespace mg
