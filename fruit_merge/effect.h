#pragma once
// The coloured flash of a merge: it fades in, then out, and hands itself back to its pool.
#include <functional>

#include "runtime/component.h"
#include "fruit_merge/game_config.h"
#include "runtime/math.h"

namespace mg {
class SpriteRenderer;
}

namespace mg::PEVRA_BigWatermelon {

class Effect : public Component {
 public:
  // color: 8-bit channels.
  void Show(Color32 color, std::function<void(Effect*)> showAnimationEndAction);

 private:
  Routine ShowAnimation(Color color, std::function<void(Effect*)> end);
  void Apply(Color c);

  SpriteRenderer* m_SpriteRenderer = nullptr;
  float m_ColorValue = 0;
};

}  // namespace mg::PEVRA_BigWatermelon
