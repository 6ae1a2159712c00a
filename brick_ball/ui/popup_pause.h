#pragma once
// The pause popup: the game stands still (time scale 0) while it is open.
#include "runtime/component.h"

namespace mg {
class Text;
}

namespace mg::brickball {

// Back to the volley's own speed after the game stood still: a volley sped up goes on at its speed.
void ResumeVolleySpeed();

class PopupPause : public Component {
 public:
  Ref<Text> textBest;
  bool isOn = false;

  void Open();
  void Close();
  void Click_Home();
  void Click_Again();
};

}  // namespace mg::brickball
