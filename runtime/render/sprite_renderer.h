#pragma once
// Draws a sprite at its transform: sprite.worldSize() units large around the sprite's pivot,
// tinted by color (alpha included), optionally mirrored. drawMode Sliced stretches a sprite with
// nine-slice borders to `size` world units, keeping the borders.
#include "runtime/render/renderer.h"
#include "runtime/render/sprite.h"

namespace mg {

class SpriteRenderer : public Renderer {
 public:
  enum class DrawMode { Simple, Sliced };

  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};  // world units, for Sliced

  void Draw(DrawList& out, const RenderView& view) override;
  Rect bounds() const override;
};

}  // namespace mg
