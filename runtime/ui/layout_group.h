#pragma once
// Horizontal and vertical layout groups place their active children in a row or column inside
// the group's rect minus padding, with spacing between them, aligned by childAlignment. They run
// once per frame before drawing and raycasts (and on RebuildAll), parents before children.
//
// Sizes: a child keeps its own size unless the group controls that axis; then it takes its
// LayoutElement's preferred size (or keeps its own when none is given). Force-expand on the
// main axis shares the spare room equally: as extra size when the size is controlled, else as
// extra room around each child; on the cross axis it fills the inner size when controlled.
// Layout children are anchored at the group's top-left corner.
#include "runtime/component.h"
#include "runtime/render/text_layout.h"

namespace mg {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child overrides; a negative preferred size means "not set".
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Rebuild() = 0;
  static void RebuildAll();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void Rebuild() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace mg
