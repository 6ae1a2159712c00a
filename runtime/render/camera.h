#pragma once
// An orthographic camera: it shows 2 * orthographicSize world units of height around its
// transform's position, as wide as the screen's aspect allows, and clears to backgroundColor.
// Screen points have the origin bottom-left, y up, in pixels.
#include <vector>

#include "runtime/component.h"
#include "runtime/layers.h"
#include "runtime/math.h"
#include "runtime/render/draw_list.h"

namespace mg {

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  float orthographicSize = 5;
  Color backgroundColor = Color::Rgb(0x314D79);
  ClearFlags clearFlags = ClearFlags::SolidColor;
  // Cameras draw in increasing depth; a later one draws over an earlier one.
  float depth = 0;
  uint32_t cullingMask = kAllLayers;

  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // World rect the camera shows.
  Rect visibleWorldRect() const;

  // z of the result is the camera's z plus screen.z (Unity's distance from the camera).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  // World -> target pixels (origin top-left) for a target of the screen's size.
  ViewTransform WorldToTarget() const;

  // The first enabled camera tagged "MainCamera" in an active object, else the first camera.
  static Camera* main();
  // Enabled cameras of active objects, in creation order.
  static std::vector<Camera*> allCameras();

  Camera();
  ~Camera() override;

 private:
  size_t slot_;
};

}  // namespace mg
