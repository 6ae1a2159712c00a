#pragma once
// One renderer's textures of the sprite and glyph atlas pages, uploaded on first use and
// updated (only the changed area) when a page changed since.
#include <vector>

#include "runtime/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mg {

class AtlasPages;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null (logged once) when the texture cannot be made.
  SDL_Texture* Get(TexturePage page);
  void Clear();
  // Frees the textures of pages released since and not filled again (a scene that was left).
  void DropReleased();
  // The renderer draws in software (offscreen, or a window without acceleration).
  bool isSoftware() const { return software_; }
  // Sends a software renderer down the window's path (untextured flat runs, the filter chosen
  // per run), so the two paths' pictures can be compared.
  void TakeWindowPath() { software_ = false; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint32_t serial = 0;
    uint32_t version = 0;
    uint32_t generation = 0;
    int width = 0, height = 0;
  };
  SDL_Texture* Sync(Entry& e, const AtlasPages& pages, int index);
  static const AtlasPages& PagesOf(TexturePage::Kind kind);

  // The conversion buffer: a band of a page's rows (or a whole small update).
  static constexpr size_t kScratchPixels = 256 * 256;

  SDL_Renderer* renderer_;
  std::vector<Entry> sprites_;
  std::vector<Entry> glyphs_;
  std::vector<uint32_t> scratch_;
  bool failed_ = false;
  bool software_ = false;
};

}  // namespace mg
