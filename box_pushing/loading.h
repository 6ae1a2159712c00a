#pragma once
// The loading cover: fades in over 1 s, runs onShow at full cover, fades out over 1 s, runs
// onHide and hides itself. Its label shows only while the cover is nearly opaque: over a
// board still showing through, "加载中..." would read as part of the level.
#include <functional>

#include "runtime/component.h"
#include "runtime/object.h"
#include "runtime/tween/tween.h"

namespace mg {
class CanvasGroup;
class Text;
}

namespace mg::pushbox {

class Loading : public Component {
 public:
  Ref<CanvasGroup> cg;
  Ref<Text> label;

  void LateUpdate() override;
  void Show(std::function<void()> onShow, std::function<void()> onHide = nullptr);

 private:
  Sequence _sequence;
};

}  // namespace mg::pushbox
