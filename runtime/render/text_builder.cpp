/*
 * Lays out text into placed glyphs and draws them, filled or as an outline. The text is split into
 * styled runs, decoded to code points with their advances, broken into lines and then aligned in
 * the box. Layout works in font pixels with y down, and the finished block holds caller units with
 * y up. Colours are settled at drawing time, so one block can be drawn again with another base
 * colour or alpha.
 */
#include "runtime/render/text_builder.h"

#include <cmath>

#include "runtime/render/font_library.h"
#include "runtime/transform.h"

namespace mg {

// Turns UTF-8 into code points by taking the payload bits of the lead byte and shifting in six
// bits per following byte: E4 BD A0 gives 0x4, 0x13D, then 0x4F60. Malformed input does not stop
// it but yields U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // A byte that cannot lead a sequence, or a sequence cut off by the end of the text, costs one
    // byte; the length test also keeps the loop below inside the string.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Skips the lead byte alone, so the bytes after it are decoded in their own right: E4 41 42
    // gives U+FFFD, A, B.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

// Stands for "the text's own colour" in runs, so a colour change needs no new layout.
constexpr Color kBaseColor{-1, -1, -1, -1};

// One code point of the text; run is an index into Laid::runs, which holds its size, weight and
// colour.
struct Item {
  uint32_t cp;
  int run;
  float advance;  // pixels, kerning included
};

// A half-open range of items. The newline that ended a line, and spaces skipped at a wrap, belong
// to no line.
struct Line {
  size_t begin = 0, end = 0;  // items
  float width = 0;            // pixels
  float ascent = 0, skip = 0;
};

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F);
}

// Punctuation that must not start a line.
bool IsClosingPunctuation(uint32_t cp) {
  switch (cp) {
    case 0xFF0C: case 0x3002: case 0xFF01: case 0xFF1F: case 0x3001: case 0xFF1B: case 0xFF1A:
    case 0xFF09: case 0x300D: case 0x300F: case 0x201D: case 0x2019: case ',': case '.': case '!':
    case '?': case ';': case ':': case ')': case 0x3011:
      return true;
    default:
      return false;
  }
}

// Layout, metrics and drawing must agree on this rounded size, since glyphs are looked up by it.
// Size 14 at 1.5 pixels per unit gives 21, and tiny sizes stop at 1.
int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }

float BaseSize(const TextSettings& s) { return s.fontSize * s.sizeScale; }

// Slack for rounding: a box that misses its text by less than a pixel still holds it.
constexpr float kFitSlackPx = 1;

struct Laid {
  std::vector<TextRun> runs;
  std::vector<Item> items;
  std::vector<Line> lines;
};

// Builds runs, then items, then lines; items refer to runs and lines to items by index, so the
// three belong together. Lines are filled greedily, and one that grows too wide is cut at its last
// break point.
Laid Lay(std::string_view text, const TextSettings& s, float maxWidthPx, bool wrap) {
  Laid out;
  bool bold = s.style == FontStyle::Bold;
  if (s.richText) {
    out.runs = ParseRichText(text, s.fontSize, kBaseColor);
    if (s.sizeScale != 1)
      for (TextRun& run : out.runs) run.size *= s.sizeScale;
  } else if (!text.empty()) {
    out.runs.push_back({std::string(text), BaseSize(s), kBaseColor, false});
  }
  FontLibrary& fonts = FontLibrary::Instance();
  for (int r = 0; r < static_cast<int>(out.runs.size()); ++r) {
    int px = PixelSize(out.runs[r].size, s.pixelsPerUnit);
    bool b = bold || out.runs[r].bold;
    uint32_t prev = 0;
    for (uint32_t cp : DecodeUtf8(out.runs[r].text)) {
      // Dropping the carriage return makes "\r\n" count as one line break.
      if (cp == '\r') continue;
      // Kerning with the previous character is folded into the advance. prev starts at 0 in each
      // run and after a newline, so no pair spans either.
      float adv = cp == '\n' ? 0 : fonts.Glyph(cp, px, b).advance + fonts.Kerning(prev, cp, px, b);
      out.items.push_back({cp, r, adv});
      prev = cp == '\n' ? 0 : cp;
    }
  }

  auto metricsOf = [&](const Item& it) { return fonts.Metrics(PixelSize(out.runs[it.run].size, s.pixelsPerUnit), bold || out.runs[it.run].bold); };
  auto finish = [&](size_t begin, size_t end) {
    Line line{begin, end};
    // Trailing spaces take no room at the line's end.
    size_t visibleEnd = end;
    while (visibleEnd > begin && out.items[visibleEnd - 1].cp == ' ') --visibleEnd;
    for (size_t i = begin; i < visibleEnd; ++i) line.width += out.items[i].advance;
    // Starting from the base font gives an empty line a height; larger runs can then raise the
    // line, and smaller ones do not shrink it.
    FontMetrics base = fonts.Metrics(PixelSize(BaseSize(s), s.pixelsPerUnit), bold);
    line.ascent = base.ascent;
    line.skip = base.lineSkip;
    for (size_t i = begin; i < end; ++i) {
      FontMetrics m = metricsOf(out.items[i]);
      line.ascent = std::max(line.ascent, m.ascent);
      line.skip = std::max(line.skip, m.lineSkip);
    }
    out.lines.push_back(line);
  };

  size_t begin = 0;
  float width = 0;
  size_t lastBreak = 0;  // item index a new line may start at; 0: none on this line
  for (size_t i = 0; i < out.items.size(); ++i) {
    const Item& it = out.items[i];
    if (it.cp == '\n') {
      finish(begin, i);
      begin = i + 1;
      width = 0;
      lastBreak = 0;
      continue;
    }
    // A new line may start after a space or on either side of a CJK character, but not with
    // closing punctuation.
    if (i > begin && !IsClosingPunctuation(it.cp) &&
        (out.items[i - 1].cp == ' ' || IsCjk(it.cp) || IsCjk(out.items[i - 1].cp)))
      lastBreak = i;
    // A space does not trigger a wrap. Requiring i > begin leaves at least one item on each line,
    // so a box narrower than a glyph still makes progress.
    if (wrap && i > begin && it.cp != ' ' && width + it.advance > maxWidthPx + 0.5f) {
      // Without a break point the word itself is cut before item i. With 10 pixels per character
      // and a limit of 45, "ab cd" overflows at d (40 + 10) and is cut before c.
      size_t cut = lastBreak > begin ? lastBreak : i;
      finish(begin, cut);
      begin = cut;
      while (begin < out.items.size() && out.items[begin].cp == ' ') ++begin;
      width = 0;
      // Items from the cut up to and including i move to the new line, so their width is summed
      // again; in that example c and d give 20.
      for (size_t k = begin; k <= i && k < out.items.size(); ++k) width += out.items[k].advance;
      lastBreak = 0;
      continue;
    }
    width += it.advance;
  }
  // Closes the last line, even an empty one, so "a\n" has two lines.
  finish(begin, out.items.size());
  return out;
}

// Reads the anchor as a 3 x 3 grid, column here and row below: value 5 gives 1 across (right) and
// 0.5 down (middle).
float AlignX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AlignYFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

TextBlock LayoutText(std::string_view text, const TextSettings& s, Rect box) {
  TextBlock block;
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes.
  if (text.empty() || !(s.pixelsPerUnit > 0) || !(BaseSize(s) > 0)) return block;
  float ppu = s.pixelsPerUnit;
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  Laid laid = Lay(text, s, box.width * ppu, wrap);
  FontLibrary& fonts = FontLibrary::Instance();
  bool bold = s.style == FontStyle::Bold;

  // Which lines are shown, and how tall they are together.
  float boxHeightPx = box.height * ppu;
  std::vector<float> tops;
  float y = 0, total = 0, maxWidth = 0;
  size_t shown = 0;
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    const Line& line = laid.lines[i];
    // The text's last line takes no line spacing, so spacing does not add room below it.
    float h = i + 1 == laid.lines.size() ? std::max(line.skip, fonts.Metrics(PixelSize(BaseSize(s), ppu), bold).height)
                                          : line.skip * s.lineSpacing;
    // The first line is kept however low the box is. With a line skip of 20, spacing 1 and a box
    // of 50 pixels, the third line would end at 60 and is dropped.
    if (s.verticalOverflow == VerticalWrapMode::Truncate && i > 0 && y + line.skip > boxHeightPx + 0.5f) break;
    tops.push_back(y);
    total = y + h;
    y += line.skip * s.lineSpacing;
    maxWidth = std::max(maxWidth, line.width);
    ++shown;
  }
  block.lineCount = static_cast<int>(shown);
  block.size = {maxWidth / ppu, total / ppu};
  // A box without area, such as the one MeasureText passes, has nothing to overflow.
  const bool judged = box.width > 0 && box.height > 0;
  if (judged) block.overflows = shown < laid.lines.size() || maxWidth > box.width * ppu + kFitSlackPx;

  float startY = (boxHeightPx - total) * AlignYFromTop(s.alignment);
  for (size_t li = 0; li < shown; ++li) {
    const Line& line = laid.lines[li];
    float penX = (box.width * ppu - line.width) * AlignX(s.alignment);
    float lineTop = startY + tops[li];
    for (size_t i = line.begin; i < line.end; ++i) {
      const Item& it = laid.items[i];
      const TextRun& run = laid.runs[it.run];
      int px = PixelSize(run.size, ppu);
      bool b = bold || run.bold;
      const GlyphInfo& g = fonts.Glyph(it.cp, px, b);
      // Recovers the kerning from the stored advance, because it has to move the pen before this
      // glyph is placed.
      float kern = it.advance - g.advance;
      penX += kern;
      if (g.valid) {
        float gx = penX + g.offset.x;
        // Lowers runs with a smaller ascent so that all share a baseline: 30 for the line and 20
        // for the run moves the glyph down 10 pixels.
        float gy = lineTop + (line.ascent - fonts.Metrics(px, b).ascent) + g.offset.y;
        PlacedGlyph pg;
        pg.codepoint = it.cp;
        pg.pixelSize = static_cast<uint16_t>(px);
        pg.bold = b;
        pg.page = g.page;
        pg.source = g.region;
        // Turns y over: the glyph's bottom edge, measured down from the box top, becomes a height
        // above the box's lower edge.
        pg.local = {box.x + gx / ppu, box.y + box.height - (gy + g.region.height) / ppu, g.region.width / ppu,
                    g.region.height / ppu};
        pg.color = run.color;
        pg.usesBaseColor = run.color == kBaseColor;
        // Ink above or below the box (a line taller than it) is cut as surely as a long line.
        if (judged && g.region.height > 0 &&
            (gy < -kFitSlackPx || gy + g.region.height > boxHeightPx + kFitSlackPx))
          block.overflows = true;
        block.glyphs.push_back(pg);
      }
      penX += g.advance;
    }
  }
  return block;
}

// With both overflow modes open, the empty box neither wraps nor drops lines, so the size is that
// of the whole text.
Vec2 MeasureText(std::string_view text, const TextSettings& s) {
  TextSettings free = s;
  free.horizontalOverflow = HorizontalWrapMode::Overflow;
  free.verticalOverflow = VerticalWrapMode::Overflow;
  return LayoutText(text, free, {0, 0, 0, 0}).size;
}

namespace {

uint32_t Rgb(Color c) {
  return (static_cast<uint32_t>(Clamp01(c.r) * 255 + 0.5f) << 16) | (static_cast<uint32_t>(Clamp01(c.g) * 255 + 0.5f) << 8) |
         static_cast<uint32_t>(Clamp01(c.b) * 255 + 0.5f);
}

// One glyph picture (src, page pixels) over r (caller units), mapped through m.
void AddGlyphQuad(DrawList& out, uint16_t pageIndex, Rect src, Rect r, const Affine2D& m, Color c) {
  const AtlasPages& pages = FontLibrary::Instance().pages();
  float iw = 1.0f / pages.width(pageIndex), ih = 1.0f / pages.uvHeight(pageIndex);
  Vec2 corners[4] = {m.Apply({r.x, r.y, 0}).xy(), m.Apply({r.x, r.y + r.height, 0}).xy(),
                     m.Apply({r.x + r.width, r.y + r.height, 0}).xy(), m.Apply({r.x + r.width, r.y, 0}).xy()};
  float u0 = src.x * iw, u1 = (src.x + src.width) * iw;
  float v0 = src.y * ih, v1 = (src.y + src.height) * ih;
  // Corners run bottom-left, top-left, top-right, bottom-right, and page rows count downwards, so
  // the bottom corners take the larger v.
  Vec2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
  out.AddQuad({TexturePage::Glyphs, pageIndex}, corners, uvs, c);
}

}  // namespace

void DrawTextBlock(DrawList& out, const TextBlock& block, const Affine2D& m, Color baseColor, float alpha) {
  FontLibrary& fonts = FontLibrary::Instance();
  for (const PlacedGlyph& pg : block.glyphs) {
    Color c = pg.usesBaseColor ? baseColor : pg.color;
    c.a *= alpha;
    if (c.a <= 0) continue;
    bool tinted = false;
    const GlyphInfo& g = fonts.TintedGlyph(pg.codepoint, pg.pixelSize, pg.bold, Rgb(c), &tinted);
    // A tinted picture already carries the colour, so white keeps it from being applied twice and
    // alpha alone is passed on.
    if (tinted) c = Color::White().WithAlpha(c.a);
    AddGlyphQuad(out, tinted ? g.page : pg.page, tinted ? g.region : pg.source, pg.local, m, c);
  }
}

void DrawTextOutline(DrawList& out, const TextBlock& block, const Affine2D& m, float radiusPx, Color color, float alpha) {
  Color c = color;
  c.a *= alpha;
  if (c.a <= 0 || !(radiusPx > 0)) return;
  FontLibrary& fonts = FontLibrary::Instance();
  const uint32_t rgb = Rgb(c);
  for (const PlacedGlyph& pg : block.glyphs) {
    // The scale below divides by the source width, so glyphs without a picture are left out first.
    if (!(pg.local.width > 0) || !(pg.source.width > 0)) continue;
    bool tinted = false;
    const GlyphInfo& g = fonts.OutlineGlyph(pg.codepoint, pg.pixelSize, pg.bold, radiusPx, rgb, &tinted);
    if (!g.valid) continue;
    // The outline's picture starts its margin before the glyph's, in the glyph's own scale.
    const float unitsPerPixel = pg.local.width / pg.source.width;
    // A glyph 14 pixels wide drawn 7 units wide has scale 0.5, so a 20 pixel outline picture
    // covers 10 units.
    const Rect r{pg.local.x + g.offset.x * unitsPerPixel, pg.local.y + g.offset.y * unitsPerPixel,
                 g.region.width * unitsPerPixel, g.region.height * unitsPerPixel};
    AddGlyphQuad(out, g.page, g.region, r, m, tinted ? Color::White().WithAlpha(c.a) : c);
  }
}

}  // namespace mg
