#pragma once
// The collection's font and its glyph cache. The font file is the one named by the
// MINIGAMES_FONT environment variable, else the one set with SetFontPath, else the bundled
// font (the glyphs of the game's own texts, cut from WenQuanYi Micro Hei so the first package
// stays small), else WenQuanYi Micro Hei as fontconfig finds it. A glyph the chosen file lacks
// (a player's typed text) comes from the fontconfig font when that is another file.
// Glyphs are rendered once per pixel size and style with SDL2_ttf into shared atlas pages.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/math.h"
#include "runtime/render/atlas_pages.h"

struct _TTF_Font;

namespace mg {

struct GlyphInfo {
  bool valid = false;  // false: nothing to draw (space, missing glyph), advance still counts
  uint16_t page = 0;
  Rect region;   // pixels in the page
  Vec2 offset;   // top-left of the picture from the pen position on the line's top, pixels
  float advance = 0;
};

struct FontMetrics {
  float ascent = 0;    // baseline below the line top
  float lineSkip = 0;  // distance between baselines
  float height = 0;
};

class FontLibrary {
 public:
  static FontLibrary& Instance();
  ~FontLibrary();

  // Chooses the font file before the first text is drawn; a later change reloads the glyphs.
  void SetFontPath(std::filesystem::path path);
  // The font shipped beside the program, used when it exists and no other file is named.
  void SetBundledFont(std::filesystem::path path);
  // Where the full font will be when fontconfig cannot name one: `fetch` is called once, the
  // first time a glyph outside the main font is drawn while the file is not there yet (the
  // glyph draws from the main font meanwhile); LateFallbackArrived() then redraws the texts.
  void SetLateFallback(std::filesystem::path path, std::function<void()> fetch);
  void LateFallbackArrived();
  // The file glyphs missing from fontPath() come from (empty when there is none).
  const std::filesystem::path& fallbackPath();
  // The file in use (empty when none was found).
  const std::filesystem::path& fontPath();
  bool Available();

  // Pixel sizes are clamped to 1..512.
  const GlyphInfo& Glyph(uint32_t codepoint, int pixelSize, bool bold);
  // The glyph already coloured rgb (0xRRGGBB), so it draws without colour modulation (the
  // software renderer's modulating blit costs twice the plain one). Only a limited number of
  // colours get their own glyphs; for others (a colour tween) *tinted is false and the white
  // glyph comes back, to be modulated as usual.
  const GlyphInfo& TintedGlyph(uint32_t codepoint, int pixelSize, bool bold, uint32_t rgb, bool* tinted);
  // The glyph's outline: its picture pushed out radiusPx all round (as the glyph drawn eight
  // times around itself would cover), one picture so an outlined glyph costs two quads, not
  // nine. Coloured rgb like TintedGlyph, else white for modulation (*tinted says which). offset
  // is where the picture starts from the white glyph's own, pixels (minus the margin); invalid
  // where the glyph has no picture.
  const GlyphInfo& OutlineGlyph(uint32_t codepoint, int pixelSize, bool bold, float radiusPx, uint32_t rgb,
                                bool* tinted);
  FontMetrics Metrics(int pixelSize, bool bold);
  float Kerning(uint32_t previous, uint32_t codepoint, int pixelSize, bool bold);

  const AtlasPages& pages() const { return pages_; }
  // Packs the glyphs rasterised since the last call (the render system does after each frame).
  void PackOpenBands() { pages_.PackOpenBands(); }
  size_t glyphCount() const { return glyphs_.size(); }
  size_t openFontCount() const { return (main_.font ? 1 : 0) + (fallback_.font ? 1 : 0); }

  // Every pixel size has glyphs of its own, so a window resized again and again (or text whose
  // size animates, or texts without end) would grow the cache without end. Past this budget it
  // starts afresh; only the sizes and texts on screen come back.
  static constexpr int kMaxGlyphPages = 12;
  static constexpr size_t kMaxEntries = 1 << 16;  // glyphs and kerning pairs looked up
  // A screen of text takes a fraction of a page; glyphs larger than kLargeGlyph get their own.
  static constexpr int kPageWidth = 1024;
  static constexpr int kPageHeight = 256;
  static constexpr int kLargeGlyph = 256;
  // Starts the cache afresh when it is over budget. Call between layouts (the render system
  // does before each frame), never while glyphs looked up earlier are still being used.
  void TrimCache();
  // Changes whenever the cache starts afresh: text laid out under another serial must be laid
  // out again, its glyph places are gone.
  uint32_t cacheSerial() const { return pages_.serial(); }

 private:
  FontLibrary() = default;
  bool EnsureLoaded();
  _TTF_Font* FontFor(int pixelSize, bool bold);
  // One open face per file, set to each size and style as it is used: FreeType's auto-hinter
  // studies a face's script when it first loads a glyph of it (most of a millisecond for
  // Chinese), once per face, which a face per size would pay for every size.
  struct Face {
    _TTF_Font* font = nullptr;
    int size = 0;
    bool bold = false;
  };
  static _TTF_Font* Sized(Face& face, const std::filesystem::path& file, int index, int pixelSize, bool bold);
  // The font to draw codepoint with: the main one, or the fallback when only it has the glyph.
  _TTF_Font* FontWith(uint32_t codepoint, int pixelSize, bool bold);
  // fontconfig's answer, asked once: reading its configuration costs a few milliseconds, so a
  // run whose texts all come from the bundled font never asks.
  struct SystemFont {
    bool looked = false, found = false;
    std::filesystem::path path;
    int index = 0;
  };
  const SystemFont& FindSystemFont();
  // Chooses the fallback file the first time a glyph is missing from the main font.
  void ResolveFallback();
  void Reset();
  // Whether rgb gets glyphs of its own (a colour already in use, or room for one more).
  bool TakesTint(uint32_t rgb);

  std::filesystem::path configuredPath_;
  std::filesystem::path bundledPath_;
  std::filesystem::path path_;
  int faceIndex_ = 0;
  std::filesystem::path fallbackPath_;
  int fallbackIndex_ = 0;
  bool fallbackResolved_ = false;
  SystemFont system_;
  std::filesystem::path lateFallbackPath_;
  std::function<void()> fetchLateFallback_;
  bool resolved_ = false;
  bool failed_ = false;
  Face main_;
  Face fallback_;
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  std::unordered_map<int, FontMetrics> metrics_;
  std::unordered_map<uint64_t, float> kerning_;  // FreeType reads the file for every pair
  std::unordered_map<uint64_t, GlyphInfo> tintedGlyphs_;
  std::unordered_map<uint32_t, bool> tints_;  // colours that have glyphs of their own
  // Keyed by the glyph's key and (radius in quarter pixels, colour).
  std::map<std::pair<uint64_t, uint64_t>, GlyphInfo> outlineGlyphs_;
  AtlasPages pages_{kPageWidth, kPageHeight, kLargeGlyph};
};

}  // namespace mg
