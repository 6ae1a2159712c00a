#pragma once
// The loading cover: fades in over 1 s, runs onShow at full cover, fades out over 1 s, runs
// onHide and hides itself.
#include <functional>

#include "runtime/component.h"
#include "runtime/object.h"
#include "runtime/tween/tween.h"

namespace mg {
class CanvasGroup;
}

namespace mg::pushbox {

class Loading : public Component {
 public:
  Ref<CanvasGroup> cg;

  void Show(std::function<void()> onShow, std::function<void()> onHide = nullptr);

 private:
  Sequence _sequence;
};

}  // namespace mg::pushbox
