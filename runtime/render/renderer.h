#pragma once
// Base of world renderers (sprites, lines, particles, world text). The render system draws every
// enabled renderer of an active object through each camera, sorted by sorting layer, then
// sortingOrder, then depth (larger z is farther, drawn first), then creation order.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {

class Camera;
class DrawList;

// What a renderer needs to know about the view it is drawn in.
struct RenderView {
  const Camera* camera = nullptr;
  float pixelsPerUnit = 1;  // screen pixels per world unit
  Rect visible;             // world rect the camera shows (culling)
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Adds the renderer's triangles in world space (the list maps them to the screen).
  virtual void Draw(DrawList& out, const RenderView& view) = 0;
  // World-space bounds, for culling and for game code.
  virtual Rect bounds() const = 0;

  uint64_t serial() const { return serial_; }
  static const std::vector<Renderer*>& All();

 private:
  uint64_t serial_;
  size_t slot_;
};

}  // namespace mg
