/*
 * Chooses a font file, rasterizes glyphs with SDL_ttf on first request and keeps the pictures in
 * atlas pages, with metrics, kerning, coloured copies and outlines cached beside them. Nothing is
 * loaded until a query needs it: EnsureLoaded settles the main file once, and a second face is
 * tried for codepoints the main one lacks. Coloured and outline pictures are derived from the
 * white glyph's pixels, read back from the pages. Reset drops the caches, pages and open faces
 * together, because cached entries hold positions in those pages. Changing a font source also
 * clears the resolved state, so the next query chooses again.
 */
#include "runtime/render/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef MINIGAMES_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "runtime/log.h"

namespace mg {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
// Clear pixels kept on each side of a picture, so that filtered sampling at its edge doesn't pick
// up a neighbour on the page.
constexpr int kPad = 1;

// fontconfig's best match for the family, with the face index inside a collection file.
bool FindWithFontconfig(std::filesystem::path& path, int& index) {
#ifndef MINIGAMES_FONTCONFIG
  (void)path;
  (void)index;
  return false;
#else
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  bool found = false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  // Both substitutions have to be applied to the pattern before FcFontMatch, which expects a
  // completed one.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to match, so it is copied into path before the pattern is destroyed.
      path = reinterpret_cast<const char*>(file);
      int i = 0;
      index = FcPatternGetInteger(match, FC_INDEX, 0, &i) == FcResultMatch ? i : 0;
      found = true;
      // fontconfig answers with its closest font even when the family is absent; that font is
      // still used, and only logged.
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family &&
          std::string(reinterpret_cast<const char*>(family)) != kFamily)
        Log(std::string("text: ") + kFamily + " is not installed; using " + path.string());
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
#endif
}

// The codepoint fills the high 32 bits, the size sits above the lowest bit and bold is the lowest
// bit. Codepoint 65 at size 32 in bold gives 65 in the high half and 64 + 1 = 65 in the low half.
uint64_t GlyphKey(uint32_t cp, int size, bool bold) {
  return (static_cast<uint64_t>(cp) << 32) | (static_cast<uint64_t>(size) << 1) | (bold ? 1 : 0);
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() { Reset(); }

// Closes both faces and empties everything made from them. The chosen path and resolved_ stay, so
// after a plain Reset the same file is simply reopened by Sized. The new AtlasPages has another
// serial, which tells renderers that their textures are stale.
void FontLibrary::Reset() {
  for (Face* face : {&main_, &fallback_}) {
    if (face->font) TTF_CloseFont(face->font);
    *face = Face{};
  }
  glyphs_.clear();
  metrics_.clear();
  kerning_.clear();
  tintedGlyphs_.clear();
  tints_.clear();
  outlineGlyphs_.clear();
  pages_ = AtlasPages(kPageWidth, kPageHeight, kLargeGlyph);
}

// Starts over instead of evicting single entries. Glyph references and page positions obtained
// before the call no longer hold afterwards, so it belongs between frames, not while quads are
// being collected.
void FontLibrary::TrimCache() {
  if (pages_.count() <= kMaxGlyphPages && glyphs_.size() + kerning_.size() + outlineGlyphs_.size() <= kMaxEntries) return;
  Log("text: the glyph cache holds " + std::to_string(metrics_.size()) + " sizes in " + std::to_string(pages_.count()) +
      " pages; starting it afresh");
  Reset();
}

void FontLibrary::SetFontPath(std::filesystem::path path) {
  configuredPath_ = std::move(path);
  Reset();
  resolved_ = false;
  failed_ = false;
}

void FontLibrary::SetBundledFont(std::filesystem::path path) {
  bundledPath_ = std::move(path);
  Reset();
  resolved_ = false;
  failed_ = false;
}

// The file at path may not exist yet; fetch is kept until a glyph needs this fallback, and is then
// called at most once.
void FontLibrary::SetLateFallback(std::filesystem::path path, std::function<void()> fetch) {
  lateFallbackPath_ = std::move(path);
  fetchLateFallback_ = std::move(fetch);
  LateFallbackArrived();
}

// Drops the cached glyphs as well, since those drawn from the main font for want of a fallback
// would otherwise keep their missing-glyph picture.
void FontLibrary::LateFallbackArrived() {
  Reset();
  resolved_ = false;
  failed_ = false;
}

// The main font must be settled first: EnsureLoaded clears the fallback, and ResolveFallback
// compares its candidates with path_.
const std::filesystem::path& FontLibrary::fallbackPath() {
  if (EnsureLoaded()) ResolveFallback();
  return fallbackPath_;
}

const std::filesystem::path& FontLibrary::fontPath() {
  EnsureLoaded();
  return path_;
}

bool FontLibrary::Available() { return EnsureLoaded(); }

// Decides on the main font once and remembers failure too, so a missing font is logged a single
// time and not searched for on each glyph. Only the setters and LateFallbackArrived make it decide
// again.
bool FontLibrary::EnsureLoaded() {
  if (resolved_) return !failed_;
  resolved_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    failed_ = true;
    return false;
  }
  faceIndex_ = 0;
  fallbackPath_.clear();
  fallbackIndex_ = 0;
  fallbackResolved_ = false;
  std::error_code ec;
  // Order of choice: environment variable, configured path, bundled file, system font. The first
  // two win even if their file doesn't exist, and loading then fails below without trying the
  // others; a missing bundled file is passed over.
  if (const char* env = std::getenv("MINIGAMES_FONT"); env && *env) {
    path_ = env;
  } else if (!configuredPath_.empty()) {
    path_ = configuredPath_;
  } else if (!bundledPath_.empty() && std::filesystem::is_regular_file(bundledPath_, ec)) {
    path_ = bundledPath_;
  } else if (const SystemFont& system = FindSystemFont(); system.found) {
    path_ = system.path;
    faceIndex_ = system.index;
  } else {
    path_.clear();
  }
  if (path_.empty() || !std::filesystem::is_regular_file(path_, ec)) {
    LogError("text: no font found (looked for " + std::string(kFamily) +
             (path_.empty() ? std::string() : " at " + path_.string()) + "); texts are not drawn");
    path_.clear();
    failed_ = true;
    return false;
  }
  // Opens the file at an arbitrary size to prove that SDL_ttf can read it. Later calls resize this
  // same handle.
  if (!FontFor(32, false)) {
    failed_ = true;
    return false;
  }
  return true;
}

// Asks fontconfig once per library, found or not. Reset leaves the answer alone, as it doesn't
// depend on the configured paths.
const FontLibrary::SystemFont& FontLibrary::FindSystemFont() {
  if (!system_.looked) {
    system_.looked = true;
    system_.found = FindWithFontconfig(system_.path, system_.index);
  }
  return system_;
}

// Prefers the system font, unless it is the main font already, and then the late fallback. The
// result may be an empty path, which means no fallback; it is kept until EnsureLoaded decides
// anew.
void FontLibrary::ResolveFallback() {
  if (fallbackResolved_) return;
  fallbackResolved_ = true;
  std::error_code ec;
  if (const SystemFont& system = FindSystemFont();
      system.found && system.path != path_ && std::filesystem::is_regular_file(system.path, ec)) {
    fallbackPath_ = system.path;
    fallbackIndex_ = system.index;
  }
  if (fallbackPath_.empty() && !lateFallbackPath_.empty() && lateFallbackPath_ != path_) fallbackPath_ = lateFallbackPath_;
}

// Returns the main font if it has the codepoint, else the fallback if that one has it, else the
// main font again, whose missing-glyph picture then stands in. Null comes back only when the main
// font can't be opened or sized.
_TTF_Font* FontLibrary::FontWith(uint32_t codepoint, int pixelSize, bool bold) {
  TTF_Font* font = FontFor(pixelSize, bold);
  if (!font || TTF_GlyphIsProvided32(font, codepoint)) return font;
  ResolveFallback();
  if (fallbackPath_.empty()) return font;
  std::error_code ec;
  if (fallbackPath_ == lateFallbackPath_ && !std::filesystem::is_regular_file(fallbackPath_, ec)) {
    // The exchange empties the callback before it runs, so further missing codepoints don't start
    // the fetch again. Until the file arrives the main font is used.
    if (auto fetch = std::exchange(fetchLateFallback_, nullptr)) fetch();
    return font;
  }
  TTF_Font* fallback = Sized(fallback_, fallbackPath_, fallbackIndex_, pixelSize, bold);
  if (!fallback) {
    LogError("text: cannot open font " + fallbackPath_.string() + ": " + TTF_GetError() + "; no fallback glyphs");
    // An empty path with fallbackResolved_ still set switches the fallback off, so the failure
    // isn't logged for every codepoint.
    fallbackPath_.clear();
    return font;
  }
  return TTF_GlyphIsProvided32(fallback, codepoint) ? fallback : font;
}

_TTF_Font* FontLibrary::FontFor(int pixelSize, bool bold) {
  TTF_Font* font = Sized(main_, path_, faceIndex_, pixelSize, bold);
  if (!font) LogError("text: cannot open font " + path_.string() + ": " + TTF_GetError());
  return font;
}

// Each face is one open handle, switched between sizes and styles as asked. face.size and
// face.bold mirror the handle's state, so repeated requests cost nothing. The returned pointer has
// the requested size only until the next call for the same face, so it must be used at once and
// not stored.
_TTF_Font* FontLibrary::Sized(Face& face, const std::filesystem::path& file, int index, int pixelSize, bool bold) {
  if (!face.font) {
    face.font = TTF_OpenFontIndex(file.string().c_str(), pixelSize, index);
    if (!face.font) return nullptr;
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.size = pixelSize;
  }
  if (face.size != pixelSize) {
    // On failure face.size keeps the old value, so the next request tries the change again.
    if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
    face.size = pixelSize;
  }
  if (face.bold != bold) {
    TTF_SetFontStyle(face.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    face.bold = bold;
  }
  return face.font;
}

// Without a usable font it returns estimates from the size, so that layout still works: size 20
// gives 16, 24 and 20. The estimates are cached like real values until Reset.
FontMetrics FontLibrary::Metrics(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  int key = pixelSize * 2 + (bold ? 1 : 0);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  FontMetrics m{pixelSize * 0.8f, pixelSize * 1.2f, pixelSize * 1.0f};
  if (EnsureLoaded())
    if (TTF_Font* font = FontFor(pixelSize, bold))
      m = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font)),
           static_cast<float>(TTF_FontHeight(font))};
  metrics_[key] = m;
  return m;
}

// A previous of 0 means there is no glyph before this one, and gives 0. Results are cached per
// pair, size and weight, zeros included.
float FontLibrary::Kerning(uint32_t previous, uint32_t codepoint, int pixelSize, bool bold) {
  if (!previous || !EnsureLoaded()) return 0;
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = (static_cast<uint64_t>(previous & 0x1FFFFF) << 31) | (static_cast<uint64_t>(codepoint & 0x1FFFFF) << 10) |
                 (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1 : 0);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  TTF_Font* font = FontFor(pixelSize, bold);
  // Pairs across two files have no kerning.
  if (font && (FontWith(previous, pixelSize, bold) != font || FontWith(codepoint, pixelSize, bold) != font))
    font = nullptr;
  float k = font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint)) : 0;
  kerning_[key] = k;
  return k;
}

// Limits how many colours get pictures of their own. A colour seen before is accepted; a new one
// takes a place until 24 are in use, and later ones are refused until Reset. Tinted glyphs and
// outlines share these places, and white never takes one.
bool FontLibrary::TakesTint(uint32_t rgb) {
  constexpr size_t kMaxTints = 24;
  if (tints_.count(rgb)) return true;
  if (tints_.size() >= kMaxTints) return false;
  tints_[rgb] = true;
  return true;
}

// Draws the outline as eight shifted copies of the white glyph merged into one picture. *tinted
// tells whether the requested colour is in the pixels: when no tint place is left the outline is
// made in white and *tinted is false. A glyph without ink is returned as it is, with *tinted
// false.
const GlyphInfo& FontLibrary::OutlineGlyph(uint32_t codepoint, int pixelSize, bool bold, float radiusPx, uint32_t rgb,
                                           bool* tinted) {
  constexpr int kMaxQuarters = 64 * 4;
  rgb &= 0xFFFFFFu;
  const GlyphInfo& white = Glyph(codepoint, pixelSize, bold);
  *tinted = false;
  if (!white.valid) return white;
  *tinted = rgb == 0xFFFFFFu || TakesTint(rgb);
  if (!*tinted) rgb = 0xFFFFFFu;
  // Quarter pixels: finer than the eye tells, coarse enough that a width a text keeps shares
  // its pictures with every text of that size.
  const int quarters = std::clamp(static_cast<int>(std::lround(radiusPx * 4)), 1, kMaxQuarters);
  pixelSize = std::clamp(pixelSize, 1, 512);
  // rgb was masked to 24 bits, so the quarters above it can't mix with the colour.
  const std::pair<uint64_t, uint64_t> key{GlyphKey(codepoint, pixelSize, bold), (static_cast<uint64_t>(quarters) << 24) | rgb};
  if (auto it = outlineGlyphs_.find(key); it != outlineGlyphs_.end()) return it->second;
  GlyphInfo g = white;
  const float radius = static_cast<float>(quarters) / 4;
  const int w = static_cast<int>(white.region.width), h = static_cast<int>(white.region.height);
  const int sx = static_cast<int>(white.region.x), sy = static_cast<int>(white.region.y);
  // The white glyph's alpha as 0..1, unpacked once because the sampling below reads each pixel
  // many times.
  std::vector<float> coverage(static_cast<size_t>(w) * h);
  pages_.ReadArea(white.page, {sx, sy, sx + w, sy + h}, [&](int y, const uint32_t* row) {
    for (int x = 0; x < w; ++x) coverage[static_cast<size_t>(y - sy) * w + x] = AlphaOf(row[x]) / 255.0f;
  });
  // Sampled between pixels the way a copy drawn off the pixel grid is filtered.
  auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : coverage[static_cast<size_t>(y) * w + x];
  };
  // Blends the four pixels around (x, y); those outside the glyph count as 0, so its edges fade
  // out.
  auto sample = [&](float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float ax = x - fx, ay = y - fy;
    return (at(ix, iy) * (1 - ax) + at(ix + 1, iy) * ax) * (1 - ay) + (at(ix, iy + 1) * (1 - ax) + at(ix + 1, iy + 1) * ax) * ay;
  };
  constexpr int kDirections = 8;
  Vec2 shifts[kDirections];
  for (int i = 0; i < kDirections; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / kDirections;
    shifts[i] = {radius * std::cos(a), radius * std::sin(a)};
  }
  // Room for the shifted copies on every side, plus one pixel for the filtering. A radius of 1.25
  // gives 2 + 1 = 3, so a 10 x 12 glyph becomes a 16 x 18 picture in an 18 x 20 slot.
  const int margin = static_cast<int>(std::ceil(radius)) + 1;
  const int ow = w + 2 * margin, oh = h + 2 * margin;
  AtlasPages::Slot slot = pages_.Allocate(ow + 2 * kPad, oh + 2 * kPad);
  Image picture(ow + 2 * kPad, oh + 2 * kPad, 0);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      // The copies over one another: each lets through what the others left.
      float clear = 1;
      // Subtracting the shift moves the copy by d. Two copies of 0.5 leave 0.5 * 0.5 = 0.25 clear,
      // so the alpha is 0.75 * 255, rounded to 191.
      for (const Vec2& d : shifts) clear *= 1 - sample(static_cast<float>(x - margin) - d.x, static_cast<float>(y - margin) - d.y);
      const auto alpha = static_cast<uint32_t>(std::lround((1 - clear) * 255));
      if (alpha) picture.Set(kPad + x, kPad + y, (rgb << 8) | alpha);
    }
  pages_.Write(slot.page, slot.x, slot.y, picture);
  g.page = static_cast<uint16_t>(slot.page);
  g.region = {static_cast<float>(slot.x + kPad), static_cast<float>(slot.y + kPad), static_cast<float>(ow),
              static_cast<float>(oh)};
  // Measured from the white glyph's inked top-left corner, not from the pen as in Glyph: picture
  // pixel (margin, margin) lies over glyph pixel (0, 0).
  g.offset = {static_cast<float>(-margin), static_cast<float>(-margin)};
  return outlineGlyphs_[key] = g;
}

// Returns a copy of the glyph in the given colour, made on first use. *tinted is true when the
// returned pixels already have that colour, which for white is the plain glyph. It is false for a
// glyph without ink, or when TakesTint refuses the colour and the white picture is returned
// instead.
const GlyphInfo& FontLibrary::TintedGlyph(uint32_t codepoint, int pixelSize, bool bold, uint32_t rgb, bool* tinted) {
  rgb &= 0xFFFFFFu;
  *tinted = false;
  const GlyphInfo& white = Glyph(codepoint, pixelSize, bold);
  if (rgb == 0xFFFFFFu || !white.valid) {
    *tinted = white.valid;
    return white;
  }
  if (!TakesTint(rgb)) return white;
  *tinted = true;
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = GlyphKey(codepoint, pixelSize, bold) ^ (static_cast<uint64_t>(rgb) << 10);
  if (auto it = tintedGlyphs_.find(key); it != tintedGlyphs_.end()) return it->second;
  // Advance and offset carry over from the white glyph; only the page and region are replaced
  // below.
  GlyphInfo g = white;
  int w = static_cast<int>(white.region.width), h = static_cast<int>(white.region.height);
  int sx = static_cast<int>(white.region.x), sy = static_cast<int>(white.region.y);
  AtlasPages::Slot slot = pages_.Allocate(w + 2 * kPad, h + 2 * kPad);
  Image glyph(w + 2 * kPad, h + 2 * kPad, 0);
  pages_.ReadArea(white.page, {sx, sy, sx + w, sy + h}, [&](int y, const uint32_t* coverage) {
    uint32_t* out = glyph.pixels.data() + static_cast<size_t>(y - sy + kPad) * glyph.width + kPad;
    // Only the alpha is taken from the white glyph: 0xFF0000 with alpha 128 becomes 0xFF000080.
    for (int x = 0; x < w; ++x) out[x] = (rgb << 8) | AlphaOf(coverage[x]);
  });
  pages_.Write(slot.page, slot.x, slot.y, glyph);
  g.page = static_cast<uint16_t>(slot.page);
  g.region = {static_cast<float>(slot.x + kPad), static_cast<float>(slot.y + kPad), white.region.width,
              white.region.height};
  return tintedGlyphs_[key] = g;
}

// Rasterizes a glyph in white on first use. The size is clamped to 1..512 before the key is made,
// so sizes out of range share the entry of the nearest limit.
const GlyphInfo& FontLibrary::Glyph(uint32_t codepoint, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  uint64_t key = GlyphKey(codepoint, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // The entry exists before anything can fail, so each early return below leaves a cached result
  // and the glyph isn't tried again until Reset.
  GlyphInfo& g = glyphs_[key];
  if (!EnsureLoaded()) return g;
  TTF_Font* font = FontWith(codepoint, pixelSize, bold);
  if (!font) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    g.advance = pixelSize * 0.5f;
    return g;
  }
  g.advance = static_cast<float>(advance);
  // Blanks need only their advance, so they take no room on a page.
  if (codepoint == ' ' || codepoint == '\t' || codepoint == 0x3000) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  // In RGBA8888 the alpha is the low byte of each 32-bit value, which the ink test below and
  // AlphaOf rely on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return g;
  // Trim the transparent margin so the cache holds only inked pixels.
  auto pixel = [&](int x, int y) {
    // Rows may be wider in memory than the picture, so the step is the pitch in pixels, not the
    // width.
    return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x];
  };
  // Starts as an inside-out box; if no pixel has ink it stays so, and the glyph keeps its advance
  // without a picture.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (pixel(x, y) & 0xFFu) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0 && y1 >= y0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Ink in columns 2 to 11 gives w = 10 and a slot 12 wide; region leaves the padding out and
    // starts at slot.x + 1.
    AtlasPages::Slot slot = pages_.Allocate(w + 2 * kPad, h + 2 * kPad);
    Image glyph(w + 2 * kPad, h + 2 * kPad, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) glyph.Set(kPad + x, kPad + y, pixel(x0 + x, y0 + y));
    pages_.Write(slot.page, slot.x, slot.y, glyph);
    g.valid = true;
    g.page = static_cast<uint16_t>(slot.page);
    g.region = {static_cast<float>(slot.x + kPad), static_cast<float>(slot.y + kPad), static_cast<float>(w),
                static_cast<float>(h)};
    // SDL_ttf starts the surface at the pen, or left of it for glyphs that overhang.
    g.offset = {static_cast<float>(std::min(0, minx) + x0), static_cast<float>(y0)};
  }
  SDL_FreeSurface(surface);
  return g;
}

}  // namespace mg
