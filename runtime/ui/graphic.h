#pragma once
// Base of every drawn UI element (Image, Text). A graphic with raycastTarget can be hit by the
// pointer; UiRaycast lists the hits for the event system.
//
// Screen points in the runtime API are pixels with the origin at the BOTTOM-left, y up (the
// convention the games are written in: Input.mousePosition, Camera.ScreenToWorldPoint). The
// automation script's coordinates (window pixels, origin top-left) convert with
// InputSystem::ToScreenSpace.
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {

class Canvas;
class RectTransform;
class DrawList;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Multiplies color when drawn; the button's colour-tint transition (pressed, disabled) sets
  // it, so game code keeps owning color.
  Color tint = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Nearest canvas up the hierarchy, or null (a graphic outside a canvas is not drawn).
  Canvas* canvas() const;

  // Hit test of a screen point (bottom-left origin) against the rect.
  virtual bool Raycast(Vec2 screenPoint) const;
  // Adds the graphic's triangles; alpha is the combined canvas-group alpha.
  virtual void Draw(DrawList& out, float alpha) = 0;
  // color * tint with the alpha multiplied in.
  Color DrawColor(float alpha) const;
};

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas it was drawn with (root or overriding)
  bool interactable = true;  // every canvas group above allows interaction
  bool blocksRaycasts = true;
};

// Graphics with raycastTarget under the screen point (bottom-left origin), topmost first: by
// canvas sorting order, then reverse hierarchy order. Graphics whose canvas groups do not block
// raycasts are left out unless includeNonBlocking. Inactive objects, disabled components and
// fully clipped/zero-size rects are never hit.
std::vector<UiHit> UiRaycast(Vec2 screenPoint, bool includeNonBlocking = false);

}  // namespace mg
