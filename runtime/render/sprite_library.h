#pragma once
// Every sprite of the process lives in a few large atlas pages, so that thousands of sprites
// share a handful of textures and draw in few batches. Pictures from the sprite factory are
// registered by name (at start-up or on first use) and packed into the pages on the CPU; each
// renderer uploads a page when it first needs it or when it changed.
//
// Page 0 holds a small white block used for untextured quads (plain rectangles, lines,
// particles), which therefore batch with the sprites around them.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/art/image.h"
#include "runtime/render/atlas_pages.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/sprite.h"

namespace mg {

struct SpriteDef {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
};

struct SpriteInfo {
  std::string name;
  uint16_t page = 0;
  Rect region;  // pixels in the page, origin top-left
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  NineSlice border;
  bool opaque = false;  // every pixel at full alpha
  // On its page; false until the sprite is first drawn and once its page was released, until
  // it is next drawn.
  bool resident = true;
};

// A region whose every row is one colour, the rows changing evenly from top to bottom (a
// plain colour is the case top == bottom). Colours are 0xRRGGBBAA, straight alpha.
struct ColorRamp {
  uint16_t page = 0;
  Rect region;  // pixels in the page, origin top-left
  uint32_t top = 0, bottom = 0;
  // The colour a filtered sample at page row y (in pixels, fractional) reads.
  Color At(float y) const;
};

class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();

  // Registers a picture under name; a second registration of the name keeps the first sprite
  // (the factory makes the same picture for the same name) and returns it.
  Sprite Add(const std::string& name, const Image& image, SpriteDef def = {});
  // The sprite of that name, made by make() and registered on first use.
  Sprite GetOrCreate(const std::string& name, const std::function<Image()>& make, SpriteDef def = {});
  Sprite Find(const std::string& name) const;
  // A sprite handle's data; null for the null sprite or an unknown id. Its size, pivot and
  // border always hold; its page and region only while it is resident.
  const SpriteInfo* Info(Sprite s) const;
  // Info for drawing: a sprite not on a page (never drawn, or its page was released) is put on
  // one first, painted again where its pixels were let go.
  const SpriteInfo* Drawable(Sprite s);

  // Releases every page whose pictures can all be made again from their painters (those
  // added as finished images keep theirs): a scene that is left takes its pages with it.
  // Sprite handles stay valid; each sprite is painted again when next drawn.
  void ReleasePages();

  // uv (0..1 of the page) of a point given in sprite pixels from the region's top-left.
  Vec2 Uv(const SpriteInfo& info, Vec2 pixel) const;
  // The white block: a page and a uv in its middle.
  TexturePage whitePage() const { return {TexturePage::Sprites, 0}; }
  Vec2 whiteUv() const;

  const AtlasPages& pages() const { return pages_; }
  // Packs the pixels written since the last call, and the pictures made since then that wait
  // to be drawn (the render system does after each frame).
  void PackOpenBands();
  size_t spriteCount() const { return sprites_.size(); }
  // The pixels (x0, y0)-(x1, y1) of the page lie inside one opaque sprite (or the white block).
  bool IsOpaque(int page, float x0, float y0, float x1, float y1) const;
  // The ramp (a plain colour or an even vertical gradient: the white block, such a sprite or
  // the middle of a nine-slice sprite) that holds the pixels (x0, y0)-(x1, y1) of the page, or null.
  const ColorRamp* RampAt(int page, float x0, float y0, float x1, float y1) const;

  // As wide as a texture may safely be and half as high: what the lobby and a game or two draw
  // fits on one page, and every page costs its whole size in each renderer.
  static constexpr int kPageWidth = 2048;
  static constexpr int kPageHeight = 1024;
  // Pictures larger than this on either side get a page of their own.
  static constexpr int kLargeSide = 768;

 private:
  SpriteLibrary();
  Sprite AddPainted(const std::string& name, const Image& image, SpriteDef def, std::function<Image()> make);
  // Puts the picture of sprite id on a page (again) and notes where.
  void Place(int id, const Image& image);
  void PlaceWhite();
  void Blit(int page, const Image& image, int x, int y);
  // Notes the sprite, or the middle of its nine-slice, as a ramp when it is one.
  void AddRamps(const SpriteInfo& info, const Image& image);

  AtlasPages pages_{kPageWidth, kPageHeight, kLargeSide};
  std::vector<SpriteInfo> sprites_;
  std::vector<std::function<Image()>> painters_;  // by sprite id; empty for a finished image
  // A painted picture not drawn yet, by sprite id (empty once placed): as painted until the
  // frame ends, then packed.
  struct Unplaced {
    Image image;
    int width = 0, height = 0;
    NineSlice border;
    std::vector<uint32_t> packed;
  };
  std::vector<Unplaced> unplaced_;
  std::unordered_map<std::string, int> byName_;
  std::vector<ColorRamp> ramps_;
  Rect white_;
};

}  // namespace mg
