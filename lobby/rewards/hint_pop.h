#pragma once
// A hint label: ShowHint puts a text in it and plays a short show animation, the label rising
// into place while it fades in, staying a moment and fading out. A second hint while one is
// showing starts the animation again with the new text.
#include <string>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/routine.h"

namespace mg {

class RectTransform;
class Text;

class HintPop : public Component {
 public:
  Ref<RectTransform> contextRect;
  Ref<Text> contextText;
  RoutineHandle upAniCor;

  static constexpr float kRise = 180;     // canvas units below the resting place it starts from
  static constexpr float kHold = 1.0f;    // seconds fully shown
  static constexpr float kFadeOut = 0.3f;

  void Awake() override;
  void ShowHint(const std::string& context);
  bool isShowing() const;

 private:
  Routine UpAni(float time);
  void Pose(float rise, float alpha);

  Vec2 rest_{};
  bool restKnown_ = false;
};

}  // namespace mg
