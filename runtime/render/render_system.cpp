#include "runtime/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/flat_quads.h"
#include "runtime/render/font_library.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
#include "runtime/render/sorting_layers.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/texel_mapping.h"
#include "runtime/render/texture_cache.h"

namespace mg {

namespace {

// The values that decide drawing order, read once for each renderer so that sorting compares plain
// numbers.
struct SortItem {
  int layer;
  int order;
  float z;
  uint64_t serial;
  Renderer* renderer;
};

// The bars beside a portrait viewport in a wide window: dark and plain, so the eye stays on
// the game.
constexpr Color kSideBarColor = Color::Rgb(0x15171C);

void SetDrawColor(SDL_Renderer* renderer, Color c) {
  // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Alpha is fixed at 255, whatever the
  // colour's own alpha.
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(Clamp01(c.r) * 255 + 0.5f),
                         static_cast<Uint8>(Clamp01(c.g) * 255 + 0.5f), static_cast<Uint8>(Clamp01(c.b) * 255 + 0.5f),
                         255);
}

// Fills the game's screen (the current viewport) with one colour; unlike a clear it leaves
// the bars beside the viewport alone.
void FillScreen(SDL_Renderer* renderer, Color c) {
  SetDrawColor(renderer, c);
  SDL_Rect all{0, 0, std::max(1, Screen::width()), std::max(1, Screen::height())};
  SDL_RenderFillRect(renderer, &all);
}

// Touching edges count as overlap, so a rect of zero size inside the view still passes.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Without a current engine the viewport is worked out from the screen size alone.
Viewport CurrentViewport() {
  Engine* e = Engine::TryCurrent();
  return e ? e->viewport() : PortraitViewport({Screen::width(), Screen::height()});
}

}  // namespace

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  // Textures go before the renderer that made them, and the renderer before the surface it draws
  // into. The window's renderer is not destroyed here; it belongs to whoever attached it.
  windowTextures_.reset();
  offscreenTextures_.reset();
  if (offscreen_) SDL_DestroyRenderer(offscreen_);
  if (offscreenSurface_) SDL_FreeSurface(offscreenSurface_);
}

// The cache is tied to this renderer, so DetachWindow has to run before the renderer is destroyed.
void RenderSystem::AttachWindow(SDL_Renderer* renderer) {
  window_ = renderer;
  windowTextures_ = std::make_unique<TextureCache>(renderer);
}

void RenderSystem::DetachWindow() {
  windowTextures_.reset();
  window_ = nullptr;
}

void RenderSystem::SceneUnloading(Scene&) {
  // A scene left before any frame ran drew nothing: what is on the pages was painted for the
  // scene that comes (at start-up, the lobby's pictures made while the game was installed).
  if (!std::exchange(framesSinceLoad_, false)) return;
  SpriteLibrary::Instance().ReleasePages();
}

void RenderSystem::EndFrame() {
  if (window_) {
    Draw(window_, *windowTextures_);
    SDL_RenderPresent(window_);
  }
  framesSinceLoad_ = true;
  // After the frame's uploads: the pages are read again only by a later upload.
  SpriteLibrary::Instance().PackOpenBands();
  FontLibrary::Instance().PackOpenBands();
}

namespace {

// The software renderer draws triangles pixel by pixel; an axis-aligned, evenly coloured quad
// is far cheaper as a rectangle copy, which it blits with its optimised routines.
bool AsRectCopy(const DrawVertex* q, SDL_Texture* tex, SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip& flip) {
  // Corners: bottom-left, top-left, top-right, bottom-right (in any mirror image).
  if (q[0].x != q[1].x || q[2].x != q[3].x || q[0].y != q[3].y || q[1].y != q[2].y) return false;
  // The picture's axes must line up with the quad's as well; one turned by a quarter cannot be a
  // plain copy.
  if (q[0].u != q[1].u || q[2].u != q[3].u || q[0].v != q[3].v || q[1].v != q[2].v) return false;
  for (int i = 1; i < 4; ++i)
    if (q[i].r != q[0].r || q[i].g != q[0].g || q[i].b != q[0].b || q[i].a != q[0].a) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  float x0 = q[0].x, x1 = q[2].x, y0 = q[1].y, y1 = q[0].y;  // y0: the top edge
  float u0 = q[0].u, u1 = q[2].u, v0 = q[1].v, v1 = q[0].v;
  int flags = SDL_FLIP_NONE;
  // The picture is mirrored when screen and texture coordinates run in opposite directions; if
  // both are reversed, the two cancel out.
  if ((x1 < x0) != (u1 < u0)) flags |= SDL_FLIP_HORIZONTAL;
  if ((y1 < y0) != (v1 < v0)) flags |= SDL_FLIP_VERTICAL;
  flip = static_cast<SDL_RendererFlip>(flags);
  float su0 = std::min(u0, u1) * tw, su1 = std::max(u0, u1) * tw;
  float sv0 = std::min(v0, v1) * th, sv1 = std::max(v0, v1) * th;
  src = {static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
         static_cast<int>(std::lround(su1 - su0)), static_cast<int>(std::lround(sv1 - sv0))};
  // Whole-pixel edges: the renderer truncates position and size separately, which would open
  // one-pixel seams between the pieces of a nine-slice.
  float left = std::round(std::min(x0, x1)), right = std::round(std::max(x0, x1));
  float top = std::round(std::min(y0, y1)), bottom = std::round(std::max(y0, y1));
  // The size is taken from the rounded edges: pieces from 0 to 10.4 and 10.4 to 20.7 become 0 to
  // 10 and 10 to 21, which still meet.
  dst = {left, top, right - left, bottom - top};
  // A quad whose corners all sample one texture point has no source area, so it stays with the
  // geometry call.
  return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

}  // namespace

// Draws the list from firstIndex on. The vertices are passed to SDL without copying, which is why
// DrawVertex must keep the layout of SDL_Vertex.
void RenderSystem::Submit(SDL_Renderer* renderer, TextureCache& textures, const DrawList& list, int firstIndex) {
  static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const DrawVertex* raw = list.vertices().data();
  const int* indices = list.indices().data();
  int count = static_cast<int>(list.vertices().size());
  bool software = textures.isSoftware();
  for (const DrawList::Batch& whole : list.batches()) {
    DrawList::Batch b = whole;
    // Cuts off the part before firstIndex: a batch of 18 indices starting at 12, with firstIndex
    // 24, keeps 6 starting at 24. A batch wholly before it ends up with no indices and is skipped.
    if (b.firstIndex < firstIndex) {
      b.indexCount -= firstIndex - b.firstIndex;
      b.firstIndex = firstIndex;
    }
    if (b.indexCount <= 0) continue;
    SDL_Texture* tex = textures.Get(b.page);
    if (!tex) continue;
    if (!software) {
      SubmitWithFlatQuads(renderer, tex, list, b);
      continue;
    }
    // Runs of triangles that are not plain rectangles still go through the geometry call.
    int runStart = b.firstIndex, end = b.firstIndex + b.indexCount;
    // Draws the triangles gathered since runStart. It has to run before a rectangle copy, or those
    // triangles would land on top of a quad that comes after them.
    auto flush = [&](int upTo) {
      if (upTo > runStart) {
        SDL_RenderGeometry(renderer, tex, vertices, count, indices + runStart, upTo - runStart);
      }
    };
    int i = b.firstIndex;
    while (i < end) {
      const int* q = indices + i;
      // Recognises the index pattern 0, 1, 2, 2, 3, 0 over four consecutive vertices, the corner
      // order AsRectCopy expects.
      bool quad = i + 6 <= end && q[1] == q[0] + 1 && q[2] == q[0] + 2 && q[3] == q[0] + 2 && q[4] == q[0] + 3 &&
                  q[5] == q[0];
      SDL_Rect src;
      SDL_FRect dst;
      SDL_RendererFlip flip;
      if (quad && AsRectCopy(raw + q[0], tex, src, dst, flip)) {
        flush(i);
        // One vertex is enough for the colour, as AsRectCopy accepts only quads with four equal
        // ones.
        const DrawVertex& v = raw[q[0]];
        SDL_SetTextureColorMod(tex, v.r, v.g, v.b);
        SDL_SetTextureAlphaMod(tex, v.a);
        // The mirrored copy takes a much slower path; only mirrored quads pay for it.
        if (flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(renderer, tex, &src, &dst);
        else
          SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, flip);
        i += 6;
        runStart = i;
        continue;
      }
      // A quad that cannot be copied stays in the pending run; anything else moves on by one
      // triangle.
      i += quad ? 6 : 3;
    }
    flush(end);
    // The colour stays set on the texture, so it goes back to neutral for later users of the page.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  stats_.batches += static_cast<int>(list.batches().size());
  stats_.quads += static_cast<int>(list.quadCount());
}

void RenderSystem::SubmitWithFlatQuads(SDL_Renderer* renderer, SDL_Texture* tex, const DrawList& list,
                                       const DrawList::Batch& b) {
  const std::vector<FlatRun> runs = FindFlatRuns(list, b, b.firstIndex, SpriteLibrary::Instance(), flatVertices_);
  int next = b.firstIndex;
  for (const FlatRun& run : runs) {
    if (run.firstIndex > next) SubmitTextured(renderer, tex, list, next, run.firstIndex);
    const int quads = run.indexCount / 6;
    flatIndices_.clear();
    for (int k = 0; k < quads; ++k)
      for (int corner : {0, 1, 2, 2, 3, 0}) flatIndices_.push_back(4 * k + corner);
    // Untextured geometry blends by the renderer's draw mode, which clears and fills keep at none.
    SDL_SetRenderDrawBlendMode(renderer, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, reinterpret_cast<const SDL_Vertex*>(flatVertices_.data() + run.firstVertex),
                       4 * quads, flatIndices_.data(), run.indexCount);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    stats_.flatQuads += quads;
    next = run.firstIndex + run.indexCount;
  }
  const int end = b.firstIndex + b.indexCount;
  if (end > next) SubmitTextured(renderer, tex, list, next, end);
}

void RenderSystem::SubmitTextured(SDL_Renderer* renderer, SDL_Texture* tex, const DrawList& list, int from, int to) {
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const int* indices = list.indices().data();
  const int count = static_cast<int>(list.vertices().size());
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  std::vector<SamplingRun> runs = FindSamplingRuns(list, from, to, tw, th);
  if (!nearestWhereExact_) runs = {{from, to - from, false}};
  for (const SamplingRun& run : runs) {
    const SDL_ScaleMode wanted = run.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(tex, &current);
    if (current != wanted) {
      // The renderer applies the filter to the texture at once, queued draws included.
      SDL_RenderFlush(renderer);
      SDL_SetTextureScaleMode(tex, wanted);
    }
    if (!run.nearest) {
      SDL_RenderGeometry(renderer, tex, vertices, count, indices + run.firstIndex, run.indexCount);
      continue;
    }
    // On whole pixels, as the screenshot's rectangle copies place them: a pixel centre on a
    // texel edge would leave the texel it reads to rounding.
    const int quads = run.indexCount / 6;
    snapVertices_.clear();
    snapIndices_.clear();
    for (int k = 0; k < quads; ++k) {
      const DrawVertex* q = list.vertices().data() + indices[run.firstIndex + 6 * k];
      // Moved, not stretched: rounding each edge alone could add a pixel to the width.
      const float dx = std::round(std::min(q[0].x, q[2].x)) - std::min(q[0].x, q[2].x);
      const float dy = std::round(std::min(q[0].y, q[1].y)) - std::min(q[0].y, q[1].y);
      for (int corner = 0; corner < 4; ++corner) {
        DrawVertex v = q[corner];
        v.x = std::round(v.x + dx);
        v.y = std::round(v.y + dy);
        snapVertices_.push_back(v);
      }
      for (int corner : {0, 1, 2, 2, 3, 0}) snapIndices_.push_back(4 * k + corner);
    }
    SDL_RenderGeometry(renderer, tex, reinterpret_cast<const SDL_Vertex*>(snapVertices_.data()), 4 * quads,
                       snapIndices_.data(), run.indexCount);
    stats_.nearestQuads += quads;
  }
}

// Fills one pass for each camera. The renderers are sorted once and then culled for each camera by
// layer mask and view.
void RenderSystem::CollectWorld() {
  std::vector<Camera*> cameras = Camera::allCameras();
  // Stable, so cameras of equal depth keep their listed order; Draw sorts the same way, and so
  // both agree on which camera is first.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) return;

  std::vector<SortItem> items;
  items.reserve(Renderer::All().size());
  for (Renderer* r : Renderer::All()) {
    // Skips renderers without an object, about to be destroyed, or switched off, before anything
    // reads their transform.
    if (!r->gameObject() || r->IsDestroyRequested() || !r->isActiveAndEnabled()) continue;
    items.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->transform()->position().z,
                     r->serial(), r});
  }
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Larger z is drawn first and so lies underneath. The serial settles the remaining ties, since
    // std::sort may swap equal items and overlapping sprites could then flicker.
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
  });

  for (size_t ci = 0; ci < cameras.size(); ++ci) {
    Camera* cam = cameras[ci];
    // The first camera's background is already painted by Draw, so only later cameras ask for a
    // clear.
    DrawList& list = BeginPass(ci > 0 && cam->clearFlags == Camera::ClearFlags::SolidColor, cam->backgroundColor);
    RenderView view{cam, cam->pixelsPerUnit(), cam->visibleWorldRect()};
    // A rotated camera sees more than its axis-aligned rect; widen the cull rect to be safe.
    if (cam->transform()->rotation() != 0) {
      // Half the diagonal is at most about 0.71 of the longer side, so using that whole side as
      // the half-size covers any angle: a 10 by 18 view needs 10.3 and gets 18.
      float r = std::max(view.visible.width, view.visible.height);
      Vec2 c = view.visible.Center();
      view.visible = {c.x - r, c.y - r, 2 * r, 2 * r};
    }
    list.SetView(cam->WorldToTarget());
    for (const SortItem& it : items) {
      // Masking with 31 keeps the shift within the 32 bits of the mask.
      if (!(cam->cullingMask & (1u << (it.renderer->gameObject()->layer & 31)))) continue;
      if (!Overlaps(it.renderer->bounds(), view.visible)) continue;
      it.renderer->Draw(list, view);
      // Counted for each camera, so a renderer seen by two cameras adds two.
      ++stats_.renderers;
    }
  }
}

// Null and already added overlays are ignored. The pointer is kept without ownership, so the
// overlay must be removed before it is destroyed.
void RenderSystem::AddOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

void RenderSystem::CollectOverlays() {
  // Overlays use y upwards from the bottom edge while the target's y runs down: on a screen 800
  // high, y = 100 lands at 700.
  ViewTransform flip;
  flip.d = -1;
  flip.ty = static_cast<float>(Screen::height());
  // Overlay passes follow the camera passes, in the order added, so a later overlay lies on top.
  for (RenderOverlay* overlay : overlays_) {
    DrawList& list = BeginPass();
    list.SetView(flip);
    overlay->DrawOverlay(list, stats_);
  }
}

// Pass slots are reused between draws. Slots at or past passCount_ may still hold an earlier
// frame's list and must not be read.
DrawList& RenderSystem::BeginPass(bool clears, Color clearColor) {
  if (passCount_ == passes_.size()) passes_.emplace_back();
  Pass& pass = passes_[passCount_++];
  pass.list.Clear();
  pass.clears = clears;
  pass.clearColor = clearColor;
  return pass.list;
}

void ScaleUvsToTextures(DrawList& list) {
  list.ScaleV([](TexturePage page) {
    const AtlasPages& pages = page.kind == TexturePage::Sprites ? SpriteLibrary::Instance().pages()
                                                                : FontLibrary::Instance().pages();
    if (page.index >= pages.count() || pages.height(page.index) <= 0) return 1.0f;
    return static_cast<float>(pages.uvHeight(page.index)) / static_cast<float>(pages.height(page.index));
  });
}

RenderSystem::Cover RenderSystem::FindLastCover(int width, int height) const {
  const SpriteLibrary& sprites = SpriteLibrary::Instance();
  // An axis-aligned quad at full alpha over the whole target, sampling only pixels of one
  // opaque sprite (a solid colour is the white block), hides everything drawn before it.
  auto covers = [&](TexturePage page, const DrawVertex* q) {
    if (page.kind != TexturePage::Sprites) return false;
    bool axisAligned = (q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[3].y && q[1].y == q[2].y) ||
                       (q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x);
    if (!axisAligned) return false;
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y, u0 = q[0].u, u1 = q[0].u, v0 = q[0].v, v1 = q[0].v;
    for (int k = 0; k < 4; ++k) {
      if (q[k].a != 255) return false;
      x0 = std::min(x0, q[k].x), x1 = std::max(x1, q[k].x), y0 = std::min(y0, q[k].y), y1 = std::max(y1, q[k].y);
      u0 = std::min(u0, q[k].u), u1 = std::max(u1, q[k].u), v0 = std::min(v0, q[k].v), v1 = std::max(v1, q[k].v);
    }
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(width) || y1 < static_cast<float>(height)) return false;
    // Before the uvs are scaled to the textures (ScaleUvsToTextures).
    const float w = static_cast<float>(sprites.pages().width(page.index));
    const float h = static_cast<float>(sprites.pages().uvHeight(page.index));
    return sprites.IsOpaque(page.index, u0 * w, v0 * h, u1 * w, v1 * h);
  };
  for (size_t p = passCount_; p-- > 0;) {
    const DrawList& list = passes_[p].list;
    const int* indices = list.indices().data();
    const DrawVertex* vertices = list.vertices().data();
    const auto& batches = list.batches();
    for (size_t b = batches.size(); b-- > 0;) {
      for (int i = batches[b].firstIndex + batches[b].indexCount - 6; i >= batches[b].firstIndex; i -= 6) {
        const int* q = indices + i;
        bool quad = q[1] == q[0] + 1 && q[2] == q[0] + 2 && q[3] == q[0] + 2 && q[4] == q[0] + 3 && q[5] == q[0];
        if (quad && covers(batches[b].page, vertices + q[0])) return {p, i, true};
      }
    }
  }
  return {};
}

void RenderSystem::Draw(SDL_Renderer* renderer, TextureCache& textures) {
  stats_ = {};
  textures.DropReleased();
  // Before any text of this frame is laid out: nothing holds glyph places yet.
  FontLibrary::Instance().TrimCache();
  Color bg = Color::Black();
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  if (!cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::SolidColor)
    bg = cameras.front()->backgroundColor;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const Viewport viewport = CurrentViewport();
  const bool bars = viewport.size != viewport.window;
  SetDrawColor(renderer, bars ? kSideBarColor : bg);
  SDL_RenderClear(renderer);
  if (bars) {
    // Everything below draws in screen pixels of the viewport, which SDL offsets and clips.
    SDL_Rect area{viewport.offset.x, viewport.offset.y, viewport.size.x, viewport.size.y};
    SDL_RenderSetViewport(renderer, &area);
    FillScreen(renderer, bg);
  }
  passCount_ = 0;
  // Whatever lies under an opaque quad over the whole screen is never seen (the lobby keeps
  // the box-pushing stage behind its backdrop): drawing starts at the last such quad. When the
  // UI has one, the world is not even collected, so that its pictures are not put on pages.
  CollectOverlays();
  Cover cover = FindLastCover(Screen::width(), Screen::height());
  if (cover.found) {
    for (Renderer* r : Renderer::All())
      if (r->gameObject() && !r->IsDestroyRequested() && r->isActiveAndEnabled()) ++stats_.hiddenRenderers;
  } else {
    const size_t overlayPasses = passCount_;
    CollectWorld();
    // The world draws first.
    std::rotate(passes_.begin(), passes_.begin() + static_cast<std::ptrdiff_t>(overlayPasses),
                passes_.begin() + static_cast<std::ptrdiff_t>(passCount_));
    cover = FindLastCover(Screen::width(), Screen::height());
  }
  for (size_t p = 0; p < cover.pass; ++p) stats_.hiddenQuads += static_cast<int>(passes_[p].list.quadCount());
  stats_.hiddenQuads += cover.firstIndex / 6;
  for (size_t p = cover.pass; p < passCount_; ++p) ScaleUvsToTextures(passes_[p].list);
  for (size_t p = cover.pass; p < passCount_; ++p) {
    const Pass& pass = passes_[p];
    if (pass.clears && p > cover.pass) FillScreen(renderer, pass.clearColor);
    Submit(renderer, textures, pass.list, p == cover.pass ? cover.firstIndex : 0);
  }
  if (bars) SDL_RenderSetViewport(renderer, nullptr);
}

bool RenderSystem::EnsureOffscreen() {
  // The whole window, bars included: a screenshot shows what the window shows.
  const Vec2i window = CurrentViewport().window;
  int w = std::max(1, window.x), h = std::max(1, window.y);
  // Surface, renderer and textures are kept while the window size stays the same; a new size
  // rebuilds all three.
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
    // Dropping the surface makes the next call try again; if it stayed, the size check above would
    // report success without a renderer.
    SDL_FreeSurface(offscreenSurface_);
    offscreenSurface_ = nullptr;
    return false;
  }
  offscreenTextures_ = std::make_unique<TextureCache>(offscreen_);
  return true;
}

bool RenderSystem::DrawOffscreen() {
  if (!EnsureOffscreen()) return false;
  Draw(offscreen_, *offscreenTextures_);
  // SDL may queue draw commands, and the callers read the surface directly, so the queue has to be
  // carried out first.
  SDL_RenderFlush(offscreen_);
  return true;
}

bool RenderSystem::RenderOffscreen(Image& out) {
  if (!DrawOffscreen()) return false;
  SDL_Surface* s = offscreenSurface_;
  out = Image(s->w, s->h, 0);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, as SDL may pad them beyond four bytes a pixel.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // Moves the colour from ARGB to RGBA and makes it opaque: 0x80112233 becomes 0x112233FF.
    for (int x = 0; x < s->w; ++x) out.pixels[static_cast<size_t>(y) * s->w + x] = (row[x] << 8) | 0xFFu;
  }
  SDL_UnlockSurface(s);
  return true;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!DrawOffscreen()) return false;
  std::error_code ec;
  // A failure to make the folder is not reported here; the write below then fails and logs the
  // error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(offscreenSurface_, file.string().c_str()) != 0) {
    LogError("render: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

// Creates the system on first request and hands it to the engine, which owns it; later calls
// return the same one.
RenderSystem& GetRenderSystem(Engine& engine) {
  if (auto* s = engine.GetSystem<RenderSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<RenderSystem>());
}

}  // namespace mg
