#include "runtime/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/log.h"
#include "runtime/render/font_library.h"
#include "runtime/render/sprite_library.h"

namespace mg {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto* list : {&sprites_, &glyphs_})
    for (Entry& e : *list)
      if (e.texture) SDL_DestroyTexture(e.texture);
  sprites_.clear();
  glyphs_.clear();
}

const AtlasPages& TextureCache::PagesOf(TexturePage::Kind kind) {
  return kind == TexturePage::Sprites ? SpriteLibrary::Instance().pages() : FontLibrary::Instance().pages();
}

void TextureCache::DropReleased() {
  for (TexturePage::Kind kind : {TexturePage::Sprites, TexturePage::Glyphs}) {
    const AtlasPages& pages = PagesOf(kind);
    auto& list = kind == TexturePage::Sprites ? sprites_ : glyphs_;
    for (size_t i = 0; i < list.size(); ++i) {
      Entry& e = list[i];
      const int index = static_cast<int>(i);
      if (!e.texture || (index < pages.count() && !pages.IsReleased(index))) continue;
      SDL_DestroyTexture(e.texture);
      e = Entry{};
    }
  }
}

SDL_Texture* TextureCache::Get(TexturePage page) {
  const AtlasPages& pages = PagesOf(page.kind);
  if (page.index >= pages.count() || pages.IsReleased(page.index)) return nullptr;
  auto& list = page.kind == TexturePage::Sprites ? sprites_ : glyphs_;
  if (list.size() <= page.index) list.resize(page.index + 1);
  return Sync(list[page.index], pages, page.index);
}

SDL_Texture* TextureCache::Sync(Entry& e, const AtlasPages& pages, int index) {
  const int width = pages.width(index), height = pages.height(index);
  uint32_t version = pages.version(index);
  bool fresh = !e.texture || e.serial != pages.serial() || e.width != width || e.height != height;
  if (!fresh && e.generation != pages.generation(index)) {
    // Released and filled again: the texture stays, and what was written since goes up. The
    // old pictures left elsewhere in it are never sampled, as nothing points there now.
    e.generation = pages.generation(index);
    e.version = 0;
  }
  if (!fresh && e.version == version) return e.texture;

  if (fresh) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    // ARGB8888 is the software renderer's native order, which keeps its blits on the fast path.
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!e.texture) {
      if (!failed_) LogError(std::string("render: cannot create a texture: ") + SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Set here rather than left to the process's scale-quality hint, which the window sets
    // and a headless run does not: a screenshot filters its sprites as the window does.
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.serial = pages.serial();
    e.generation = pages.generation(index);
    e.width = width;
    e.height = height;
    // Only what was ever written is uploaded: the rest of a page is never sampled.
    e.version = 0;
  }
  const AtlasPages::Area area = pages.ChangedSince(index, e.version);
  e.version = version;
  if (area.IsEmpty()) return e.texture;
  // Converted a band of rows at a time: a page-sized buffer would hold the page once more at
  // the moment of the upload.
  const int w = area.x1 - area.x0;
  const int rows = std::max(1, static_cast<int>(kScratchPixels / static_cast<size_t>(w)));
  scratch_.resize(static_cast<size_t>(w) * std::min(rows, area.y1 - area.y0));
  int first = area.y0;
  auto flush = [&](int end) {
    if (end <= first) return;
    SDL_Rect rect{area.x0, first, w, end - first};
    SDL_UpdateTexture(e.texture, &rect, scratch_.data(), w * 4);
    first = end;
  };
  pages.ReadArea(index, area, [&](int y, const uint32_t* src) {
    if (y - first >= rows) flush(y);
    uint32_t* dst = scratch_.data() + static_cast<size_t>(y - first) * w;
    for (int x = 0; x < w; ++x) dst[x] = (src[x] >> 8) | (src[x] << 24);  // RRGGBBAA -> AARRGGBB
  });
  flush(area.y1);
  return e.texture;
}

}  // namespace mg
