#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent rect), a pivot (fraction of its own rect), an anchored position (the
// pivot's offset from the anchor reference point) and a size delta (size beyond the anchored
// span). Units are canvas units: reference pixels of 1080 x 1920 once the canvas scales them.
//
// anchoredPosition is the source of truth; the inherited localPosition is kept in step with it,
// so code and tweens that move the transform move the rectangle too.
#include <array>

#include "runtime/math.h"
#include "runtime/transform.h"

namespace mg {

class Canvas;

class RectTransform : public Transform {
 public:
  bool IsRectTransform() const override { return true; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);

  // Offsets of the rect's corners from their anchors (Unity's offsetMin/offsetMax).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();
  enum class Axis { Horizontal, Vertical };
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space, relative to the pivot (x, y: its minimum corner).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // World corners: bottom-left, top-left, top-right, bottom-right. Under a screen-space
  // canvas, world space is screen pixels with the origin bottom-left, y up.
  std::array<Vec3, 4> GetWorldCorners() const;
  // Axis-aligned bounds of the world corners.
  Rect WorldRect() const;
  // True when the world point lies inside the (possibly rotated) rectangle.
  bool ContainsWorldPoint(Vec2 world) const;

  // Nearest canvas up the hierarchy (this object's own included), or null.
  Canvas* canvas() const;

  // Objects made under a parent get it without a pose change, so the rect notices its parent
  // lazily: readers of the placement (and the UI's draw and hit walks) call this first.
  void EnsureSynced() const;

 protected:
  void OnPoseChanged() override;

 private:
  friend class Canvas;
  Rect ParentRect() const;
  Vec2 AnchorReference() const;
  void SyncLocalPosition();
  void RectChanged();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 syncedLocal_{};    // the localPosition this rect last wrote
  bool writing_ = false;  // set while we write localPosition ourselves
  Transform* lastParent_ = nullptr;
};

// The RectTransform of a component's object, or null when it has a plain Transform.
RectTransform* GetRectTransform(const Component* c);

}  // namespace mg
