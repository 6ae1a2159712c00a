#pragma once
// How well a text stands out from what is drawn behind it, reckoned the way the accessibility
// guidelines do: the ratio of the relative luminances of the two colours, each plus 0.05, from
// 1:1 (the same) to 21:1 (black on white). The layout check holds every visible text to
// kMinTextContrast (docs/layout.md).
//
// A text's fill colour is judged against the frame as it is drawn with every text left out, at
// the pixels under the text's glyph cells; a text that is not fully opaque as it shows, its
// colour blended over each of those pixels. A text with an outline of at least a twentieth of its
// size is read against its outline instead (laid over those pixels), which is what rings each
// stroke: a white caption with a dark outline reads on any plate.
#include "runtime/art/image.h"
#include "runtime/math.h"
#include "runtime/viewport.h"

namespace mg {

class Text;

inline constexpr float kMinTextContrast = 4.5f;

// Relative luminance of an opaque sRGB colour, 0 (black) to 1 (white).
float RelativeLuminance(Color c);
// Contrast ratio of two opaque colours, 1 to 21, the same either way round.
float ContrastRatio(Color a, Color b);

struct TextContrast {
  bool judged = false;  // false when no glyph lies on the screen
  float ratio = 21;     // reached behind all but the least legible share of the glyphs
  Color text;           // the text's colour where that ratio is met, as it shows
  Color behind;         // the colour behind it there
  bool onOutline = false;  // read against its outline (which `behind` then is)
};

// Judges the text against `behind`, the whole window drawn without texts (origin top-left),
// within the game area `viewport`. `clip` (screen pixels, origin bottom-left) limits where the
// text shows, for a text under a mask; `alpha` is the canvas groups' opacity over it.
TextContrast MeasureTextContrast(Text& text, const Image& behind, const Viewport& viewport, const Rect* clip, float alpha);
// Judges a text drawn in the world in `color`: its ink is wherever `withText` (the frame with
// it) differs from `behind` (without it), inside `area` (window pixels, origin top-left).
TextContrast MeasureInkContrast(Color color, const Image& withText, const Image& behind, Rect area);

}  // namespace mg
