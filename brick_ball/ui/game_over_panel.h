#pragma once
// The end-of-game panel shown until the result screen exists: the score and turn reached, a
// new game or the way back to the lobby.
#include "runtime/component.h"

namespace mg {
class Text;
}

namespace mg::brickball {

class GameOverPanel : public Component {
 public:
  Text* textScore = nullptr;
  Text* textTurn = nullptr;
  void OnEnable() override;
  void Click_Again();
  void Click_Home();
};

}  // namespace mg::brickball
