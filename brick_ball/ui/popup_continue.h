#pragma once
// The revive popup of a game's first game over: the score counted up, one revive for a
// rewarded video, and a late decline button that leads to the result screen.
#include "runtime/component.h"

namespace mg {
class CanvasGroup;
class Text;
}  // namespace mg

namespace mg::brickball {

class PopupContinue : public Component {
 public:
  Ref<Text> textScore;
  Ref<CanvasGroup> canvasGroup;
  Ref<GameObject> btnNoThanks;
  Ref<GameObject> popupBg;
  Ref<Text> textTurn;
  Ref<GameObject> buttonContinue;
  bool isClick = false;

  void UIReset();
  void Open();
  void Close();
  void Click_Continue();
  void Click_NoThanks();

 private:
  Routine ScoreAnimCo();
  float shownScore_ = 0;
};

}  // namespace mg::brickball
