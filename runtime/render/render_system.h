#pragma once
// Draws the frame: every camera's world renderers, then the UI canvases on top. In a window it
// draws at the end of each frame and presents; headless it draws only when a screenshot is
// asked for, into an offscreen software renderer of the window's size. Both go through Draw,
// so a screenshot shows what the window shows, the bars beside a portrait viewport included.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/art/image.h"
#include "runtime/engine.h"
#include "runtime/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace mg {

class TextureCache;

struct RenderStats {
  int renderers = 0;  // world renderers drawn (all cameras)
  int graphics = 0;   // UI graphics drawn
  int batches = 0;    // texture batches (one draw call each on a hardware renderer)
  int quads = 0;
  int hiddenQuads = 0;  // not drawn: under an opaque quad that covers the whole target
  int hiddenRenderers = 0;  // world renderers not even collected: the UI covers the whole target
  int flatQuads = 0;    // drawn untextured in a window, as they sample one colour or a ramp
  int nearestQuads = 0;  // sampled nearest in a window, as they map texels to pixels one for one
};

// Something drawn over the world in screen space (the UI). The list's caller space is screen
// pixels with the origin bottom-left.
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void DrawOverlay(DrawList& list, RenderStats& stats) = 0;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  void EndFrame() override;
  // The pictures of the scene that is left leave their pages; what the next scene (or an
  // object that stays) draws is painted again when first drawn. A scene left before any of
  // its frames ran keeps them: they were painted for the scene that comes.
  void SceneUnloading(Scene& scene) override;

  // The window's renderer (not owned); EndFrame then draws and presents every frame.
  void AttachWindow(SDL_Renderer* renderer);
  void DetachWindow();

  // Draws the current state into renderer, whose output is the window's size: the game in
  // the engine's viewport, dark bars beside it.
  void Draw(SDL_Renderer* renderer, TextureCache& textures);
  // Draws offscreen at the window size; false (logged) when that fails.
  bool DrawOffscreen();
  // DrawOffscreen, then the pixels (origin top-left).
  bool RenderOffscreen(Image& out);
  bool SaveScreenshot(const std::filesystem::path& file);

  const RenderStats& lastStats() const { return stats_; }
  // Whether a hardware renderer samples quads that map texels to pixels one for one with
  // nearest filtering (on by default; off draws everything filtered, for comparisons).
  void SetNearestWhereExact(bool on) { nearestWhereExact_ = on; }

  // Overlays draw after the world in the order added; adding one twice keeps one.
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);

 private:
  bool EnsureOffscreen();
  // One camera's or one overlay's triangles, and the clear that comes before them.
  struct Pass {
    DrawList list;
    bool clears = false;
    Color clearColor;
  };
  // Where drawing starts: the last quad that hides everything drawn before it.
  struct Cover {
    size_t pass = 0;
    int firstIndex = 0;
    bool found = false;
  };
  DrawList& BeginPass(bool clears = false, Color clearColor = {});
  void CollectWorld();
  void CollectOverlays();
  Cover FindLastCover(int width, int height) const;
  // Submits list's triangles from index firstIndex on.
  void Submit(SDL_Renderer* renderer, TextureCache& textures, const DrawList& list, int firstIndex = 0);
  // One batch on a hardware renderer: large quads of one colour or a ramp go untextured.
  void SubmitWithFlatQuads(SDL_Renderer* renderer, SDL_Texture* tex, const DrawList& list, const DrawList::Batch& b);
  // Textured triangles [from, to) of the list, each run with the filter its quads need.
  void SubmitTextured(SDL_Renderer* renderer, SDL_Texture* tex, const DrawList& list, int from, int to);

  SDL_Renderer* window_ = nullptr;
  std::unique_ptr<TextureCache> windowTextures_;
  SDL_Surface* offscreenSurface_ = nullptr;
  SDL_Renderer* offscreen_ = nullptr;
  std::unique_ptr<TextureCache> offscreenTextures_;
  std::vector<RenderOverlay*> overlays_;
  std::vector<Pass> passes_;  // kept between frames for their capacity
  size_t passCount_ = 0;
  RenderStats stats_;
  std::vector<DrawVertex> flatVertices_;  // this batch's untextured runs
  std::vector<int> flatIndices_;
  std::vector<DrawVertex> snapVertices_;  // this batch's nearest-sampled runs, on whole pixels
  std::vector<int> snapIndices_;
  bool nearestWhereExact_ = true;
  bool framesSinceLoad_ = false;  // a frame ended since the last scene load
};

// Uvs are collected as fractions of each page's uvHeight; its texture is as high as the page
// holds rows when it is drawn, which the pictures made while collecting may have changed. This
// turns the list's uvs into fractions of the textures, as drawing them needs.
void ScaleUvsToTextures(DrawList& list);

// The engine's render system, added on first call.
RenderSystem& GetRenderSystem(Engine& engine);

}  // namespace mg
