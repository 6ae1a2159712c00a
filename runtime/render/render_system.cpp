#include "runtime/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
#include "runtime/render/sorting_layers.h"
#include "runtime/render/texture_cache.h"

namespace mg {

namespace {

struct SortItem {
  int layer;
  int order;
  float z;
  uint64_t serial;
  Renderer* renderer;
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  windowTextures_.reset();
  offscreenTextures_.reset();
  if (offscreen_) SDL_DestroyRenderer(offscreen_);
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

void RenderSystem::AttachWindow(SDL_Renderer* renderer) {
  window_ = renderer;
  windowTextures_ = std::make_unique<TextureCache>(renderer);
}

void RenderSystem::DetachWindow() {
  windowTextures_.reset();
  window_ = nullptr;
}

void RenderSystem::EndFrame() {
  if (!window_) return;
  Draw(window_, *windowTextures_);
  SDL_RenderPresent(window_);
}

void RenderSystem::Submit(SDL_Renderer* renderer, TextureCache& textures, const DrawList& list) {
  static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  int count = static_cast<int>(list.vertices().size());
  for (const DrawList::Batch& b : list.batches()) {
    if (b.indexCount == 0) continue;
    SDL_Texture* tex = textures.Get(b.page);
    if (!tex) continue;
    SDL_RenderGeometry(renderer, tex, vertices, count, list.indices().data() + b.firstIndex, b.indexCount);
    ++stats_.batches;
  }
  stats_.quads += static_cast<int>(list.quadCount());
}

void RenderSystem::DrawWorld(DrawList& list, SDL_Renderer* renderer, TextureCache& textures) {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) return;

  std::vector<SortItem> items;
  items.reserve(Renderer::All().size());
  for (Renderer* r : Renderer::All()) {
    if (!r->gameObject() || r->IsDestroyRequested() || !r->isActiveAndEnabled()) continue;
    items.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->transform()->position().z,
                     r->serial(), r});
  }
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });

  for (size_t ci = 0; ci < cameras.size(); ++ci) {
    Camera* cam = cameras[ci];
    if (ci > 0 && cam->clearFlags == Camera::ClearFlags::SolidColor) {
      Color c = cam->backgroundColor;
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                             static_cast<Uint8>(c.b * 255), 255);
      SDL_RenderClear(renderer);
    }
    RenderView view{cam, cam->pixelsPerUnit(), cam->visibleWorldRect()};
    // A rotated camera sees more than its axis-aligned rect; widen the cull rect to be safe.
    if (cam->transform()->rotation() != 0) {
      float r = std::max(view.visible.width, view.visible.height);
      Vec2 c = view.visible.Center();
      view.visible = {c.x - r, c.y - r, 2 * r, 2 * r};
    }
    list.Clear();
    list.SetView(cam->WorldToTarget());
    for (const SortItem& it : items) {
      if (!(cam->cullingMask & (1u << (it.renderer->gameObject()->layer & 31)))) continue;
      if (!Overlaps(it.renderer->bounds(), view.visible)) continue;
      it.renderer->Draw(list, view);
      ++stats_.renderers;
    }
    Submit(renderer, textures, list);
  }
}

void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::DrawOverlays(DrawList& list, SDL_Renderer* renderer, TextureCache& textures) {
  ViewTransform flip;
  flip.d = -1;
  flip.ty = static_cast<float>(Screen::height());
  for (RenderOverlay* overlay : overlays_) {
    list.Clear();
    list.SetView(flip);
    overlay->DrawOverlay(list, stats_);
    Submit(renderer, textures, list);
  }
}

void RenderSystem::Draw(SDL_Renderer* renderer, TextureCache& textures) {
  stats_ = {};
  Color bg = Color::Black();
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (!cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::SolidColor)
    bg = cameras.front()->backgroundColor;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(Clamp01(bg.r) * 255 + 0.5f),
                         static_cast<Uint8>(Clamp01(bg.g) * 255 + 0.5f), static_cast<Uint8>(Clamp01(bg.b) * 255 + 0.5f),
                         255);
  SDL_RenderClear(renderer);
  DrawWorld(list_, renderer, textures);
  DrawOverlays(list_, renderer, textures);
}

bool RenderSystem::EnsureOffscreen() {
  int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  if (offscreenSurface_ && offscreenSurface_->w == w && offscreenSurface_->h == h) return true;
  offscreenTextures_.reset();
  if (offscreen_) SDL_DestroyRenderer(offscreen_);
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
  offscreen_ = nullptr;
  offscreenSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!offscreenSurface_) {
    LogError(std::string("render: cannot make an offscreen surface: ") + SDL_GetError());
    return false;
  }
  offscreen_ = SDL_CreateSoftwareRenderer(offscreenSurface_);
  if (!offscreen_) {
    LogError(std::string("render: cannot make the offscreen renderer: ") + SDL_GetError());
    SDL_FreeSurface(offscreenSurface_);
    offscreenSurface_ = nullptr;
    return false;
  }
  offscreenTextures_ = std::make_unique<TextureCache>(offscreen_);
  return true;
}

bool RenderSystem::RenderOffscreen(Image& out) {
  if (!EnsureOffscreen()) return false;
  Draw(offscreen_, *offscreenTextures_);
  SDL_RenderFlush(offscreen_);
  SDL_Surface* s = offscreenSurface_;
  out = Image(s->w, s->h, 0);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.pixels[static_cast<size_t>(y) * s->w + x] = (row[x] << 8) | 0xFFu;
  }
  SDL_UnlockSurface(s);
  return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!EnsureOffscreen()) return false;
  Draw(offscreen_, *offscreenTextures_);
  SDL_RenderFlush(offscreen_);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(offscreenSurface_, file.string().c_str()) != 0) {
    LogError("render: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

RenderSystem& GetRenderSystem(Engine& engine) {
  if (auto* s = engine.GetSystem<RenderSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<RenderSystem>());
}

}  // namespace mg
