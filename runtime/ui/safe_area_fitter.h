#pragma once
// Keeps its RectTransform on the screen's safe area (Screen::safeArea, the full screen unless a
// platform sets one): the anchors follow the area's fractions of the screen, the offsets are
// zero. Put it on a full-screen child of a canvas and lay the UI out inside it.
#include "runtime/component.h"
#include "runtime/math.h"

namespace mg {

class SafeAreaFitter : public Component {
 public:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Applies the current safe area now.
  void Apply();
};

}  // namespace mg
