#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its RectTransform covers the screen in
// canvas units (screen pixels divided by scaleFactor) and its world space is screen pixels with
// the origin bottom-left, y up. Canvases draw after the world, in sortingOrder (ties: the order
// they were made), and within a canvas in hierarchy order, depth first.
//
// Scaling (CanvasScaler) follows the reference resolution 1080 x 1920. The default, Expand,
// scales so that the whole reference rect fits the screen: the canvas is 1080 x 1920 or larger,
// growing in width on screens broader than 9:16 (up to 1440 at 3:4, the widest viewport) and
// in height on taller ones (2520 at 9:21). A screen laid out for 1080 x 1920, with its edges
// anchored to the canvas's edges, therefore never loses anything off screen. Shrink does the
// opposite (the canvas never exceeds the reference), MatchWidthOrHeight blends width and height
// fitting logarithmically, weighted by matchWidthOrHeight (0 width, 1 height). At 540 x 960 and
// 1080 x 1920 every mode gives exactly 0.5 and 1. docs/layout.md gives the whole rule.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {

class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  // ScreenSpaceCamera is drawn as an overlay; WorldSpace canvases are not supported yet and
  // are drawn as overlays too (logged once).
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // A canvas nested in another draws with its parent unless it overrides the sorting.
  bool overrideSorting = false;

  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Fits the root canvas rect to the current screen size and scale; cheap when nothing changed.
  // The renderer and raycasts call it; code that reads UI rects right after building a scene
  // may call RefreshAll itself.
  void Refresh();
  static void RefreshAll();
  // Every enabled canvas in an active object, in creation order.
  static const std::vector<Canvas*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static uint64_t NextSerial();

  float scaleFactor_ = 1;
  Vec2i lastScreen_{-1, -1};
  // Creation order: it breaks sorting-order ties, also for a canvas enabled again later.
  uint64_t serial_ = NextSerial();
};

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;  // for MatchWidthOrHeight
  float scaleFactor = 1;  // for ConstantPixelSize

  // The factor for a screen of the given pixel size.
  float ComputeScale(Vec2i screen) const;
};

// Makes a root object with a RectTransform, a Canvas and a CanvasScaler (reference 1080 x 1920).
struct CanvasDef {
  std::string name = "Canvas";
  int sortingOrder = 0;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;  // for MatchWidthOrHeight
};
Canvas* CreateCanvas(const CanvasDef& def, Transform* parent = nullptr);

}  // namespace mg
