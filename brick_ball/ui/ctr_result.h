#pragma once
// The result screen inside the play scene: it stores the game's figures, counts out the score,
// celebrates a new best, pays the coin reward and offers home, a new game or a replay from the
// turn just reached for a rewarded video.
#include "runtime/component.h"

namespace mg {
class Text;
}

namespace mg::brickball {

class CtrResult : public Component {
 public:
  GameObject* buttonHome = nullptr;
  GameObject* buttonPlay = nullptr;
  GameObject* buttonReplay = nullptr;
  Text* textScore = nullptr;
  Text* textBestScore = nullptr;
  Text* textTurn = nullptr;
  GameObject* objRibon = nullptr;
  int score = 0;
  int bestScore = 0;
  int turn = 0;
  GameObject* coinObject = nullptr;
  Text* textCoin = nullptr;

  void Awake() override;
  void Start() override;

  void GetCoin(int value);
  void SetADs();
  void ClickReplay();
  void RePlay();
  void Click_Home();
  void Click_Play();

 private:
  Routine ShowResultCo();
  float shownBest_ = 0;
};

}  // namespace mg::brickball
