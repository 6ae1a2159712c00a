#pragma once
// Scales and fades a window in (from startScale, OutBack) and out (to endScale, InBack).
#include <functional>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class CanvasGroup;
}

namespace mg::pushbox {

class WindowTween : public Component {
 public:
  Ref<Transform> tweenTarget;
  Vec3 startScale{0.5f, 0.5f, 0.5f};
  Vec3 endScale{1.5f, 1.5f, 1.5f};
  float tweenInTime = 0.5f;
  float tweenOutTime = 0.5f;

  void Start() override;

  void TweenIn(std::function<void()> onOver = nullptr);
  void TweenOut(std::function<void()> onOver = nullptr);
  void Show(std::function<void()> onOver = nullptr);
  void Hide();

 private:
  // The target's canvas group, added on first need (a window shown before it started).
  CanvasGroup* Group();
};

}  // namespace mg::pushbox
