#pragma once
// Triangles collected for one frame, in draw order, in target pixels (origin top-left). Each
// vertex names its texture page; consecutive triangles on the same page become one draw call.
// A view transform maps the caller's space (world units under a camera, or screen pixels with
// the origin bottom-left for the UI) to target pixels.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/math.h"

namespace mg {

// Which texture a batch samples: a page of the sprite atlas or of the glyph atlas.
struct TexturePage {
  enum Kind : uint8_t { Sprites, Glyphs };
  Kind kind = Sprites;
  uint16_t index = 0;
  constexpr bool operator==(const TexturePage&) const = default;
};

// Same layout as SDL_Vertex, so the list goes to SDL_RenderGeometry without copying.
struct DrawVertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Maps caller space to target pixels: target = (a*x + c*y + tx, b*x + d*y + ty).
struct ViewTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

class DrawList {
 public:
  struct Batch {
    TexturePage page;
    int firstIndex = 0;
    int indexCount = 0;
    size_t firstVertex = 0;  // a batch's vertices follow each other, up to the next batch's
  };

  void Clear();
  void SetView(const ViewTransform& v) { view_ = v; }
  const ViewTransform& view() const { return view_; }

  // A quad by its four corners in caller space (any winding) with uvs in 0..1 of the page.
  // Corners are bottom-left, top-left, top-right, bottom-right.
  void AddQuad(TexturePage page, const Vec2 corners[4], const Vec2 uvs[4], Color color);
  // Triangles from caller-space points; indices refer to the given points.
  void AddTriangles(TexturePage page, const Vec2* points, const Vec2* uvs, const Color* colors, int count,
                    const int* indices, int indexCount);

  // Clips the axis-aligned quads added from vertex `firstVertex` and index `firstIndex` on to
  // `clip`, a rectangle in caller space: their corners and uvs move to its edges, and one
  // wholly outside shrinks to nothing. Other triangles stay as they are.
  void ClipQuadsSince(size_t firstVertex, size_t firstIndex, const Rect& clip);

  // Multiplies the v of every vertex by factor(its batch's page).
  void ScaleV(const std::function<float(TexturePage)>& factor);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  size_t quadCount() const { return indices_.size() / 6; }

 private:
  void BeginBatch(TexturePage page);

  ViewTransform view_;
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
};

DrawVertex MakeVertex(Vec2 target, Vec2 uv, Color c);

}  // namespace mg
