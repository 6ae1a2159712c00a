#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its RectTransform covers the screen in
// canvas units (screen pixels divided by scaleFactor) and its world space is screen pixels with
// the origin bottom-left, y up. Canvases draw after the world, in sortingOrder (ties: the order
// they were made), and within a canvas in hierarchy order, depth first.
//
// Scaling (CanvasScaler) follows the reference resolution 1080 x 1920 with a logarithmic blend
// between fitting the width and fitting the height, weighted by matchWidthOrHeight (0 width,
// 1 height). The default 0.5 keeps portrait phones of any aspect close to the reference look;
// at 540 x 960 and 1080 x 1920 the factor is exactly 0.5 and 1.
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

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // for ConstantPixelSize

  // The factor for a screen of the given pixel size.
  float ComputeScale(Vec2i screen) const;
};

// Makes a root object with a RectTransform, a Canvas and a CanvasScaler (reference 1080 x 1920).
struct CanvasDef {
  std::string name = "Canvas";
  int sortingOrder = 0;
  float matchWidthOrHeight = 0.5f;
};
Canvas* CreateCanvas(const CanvasDef& def, Transform* parent = nullptr);

}  // namespace mg
