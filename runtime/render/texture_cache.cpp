#include "runtime/render/texture_cache.h"

#include <SDL.h>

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

SDL_Texture* TextureCache::Get(TexturePage page) {
  const AtlasPages& pages =
      page.kind == TexturePage::Sprites ? SpriteLibrary::Instance().pages() : FontLibrary::Instance().pages();
  if (page.index >= pages.count()) return nullptr;
  auto& list = page.kind == TexturePage::Sprites ? sprites_ : glyphs_;
  if (list.size() <= page.index) list.resize(page.index + 1);
  return Sync(list[page.index], pages, page.index);
}

SDL_Texture* TextureCache::Sync(Entry& e, const AtlasPages& pages, int index) {
  const Image& img = pages.page(index);
  uint32_t version = pages.version(index);
  bool fresh = !e.texture || e.serial != pages.serial() || e.width != img.width || e.height != img.height;
  if (!fresh && e.version == version) return e.texture;

  AtlasPages::Area area{0, 0, img.width, img.height};
  if (fresh) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    // ARGB8888 is the software renderer's native order, which keeps its blits on the fast path.
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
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
    e.width = img.width;
    e.height = img.height;
  } else {
    area = pages.ChangedSince(index, e.version);
  }
  e.version = version;
  if (area.IsEmpty()) return e.texture;
  int w = area.x1 - area.x0, h = area.y1 - area.y0;
  scratch_.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* src = img.pixels.data() + static_cast<size_t>(area.y0 + y) * img.width + area.x0;
    uint32_t* dst = scratch_.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) dst[x] = (src[x] >> 8) | (src[x] << 24);  // RRGGBBAA -> AARRGGBB
  }
  SDL_Rect rect{area.x0, area.y0, w, h};
  SDL_UpdateTexture(e.texture, &rect, scratch_.data(), w * 4);
  // A whole-page upload needs a page-sized buffer once; keeping it would hold every page a
  // third time (beside its pixels and its texture) for the rest of the run.
  if (scratch_.capacity() > kKeptScratchPixels) std::vector<uint32_t>().swap(scratch_);
  return e.texture;
}

}  // namespace mg
