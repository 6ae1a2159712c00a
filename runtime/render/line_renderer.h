#pragma once
// A polyline of constant or varying width, coloured along its length by a gradient (colour and
// alpha keys), in world space or in the object's local space.
#include <vector>

#include "runtime/render/gradient.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite.h"

namespace mg {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  // When it has keys, the width along the line (0..1) is widthCurve * widthMultiplier instead.
  LinearCurve widthCurve;
  float widthMultiplier = 1;
  // When it has keys it colours the line; otherwise startColor..endColor.
  Gradient colorGradient;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // Optional picture along the line (a dotted or dashed guide): stretched over the whole line,
  // or repeated every tileLength world units.
  enum class TextureMode { Stretch, Tile };
  Sprite texture;
  TextureMode textureMode = TextureMode::Stretch;
  float tileLength = 0.5f;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n);
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }

  void Draw(DrawList& out, const RenderView& view) override;
  Rect bounds() const override;

 private:
  Vec2 WorldPoint(int i) const;
  float WidthAt(float t) const;
  Color ColorAt(float t) const;
  void DrawTiles(DrawList& out, const std::vector<Vec2>& pts, const std::vector<float>& along, float total);
  std::vector<Vec3> positions_;
};

}  // namespace mg
