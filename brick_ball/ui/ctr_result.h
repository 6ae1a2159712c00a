#pragma once
// The result screen inside the play scene: it stores the game's figures, counts out the score,
// celebrates a new best, pays the coin reward and offers home, a new game or a replay from the
// turn just reached for a rewarded video (where one can be shown).
#include "runtime/component.h"

namespace mg {
class Text;
}

namespace mg::brickball {

class CtrResult : public Component {
 public:
  Ref<GameObject> buttonHome;
  Ref<GameObject> buttonPlay;
  Ref<GameObject> buttonReplay;
  Ref<Text> textScore;
  Ref<Text> textBestScore;
  Ref<Text> textTurn;
  Ref<GameObject> objRibon;
  int score = 0;
  int bestScore = 0;
  int turn = 0;
  Ref<GameObject> coinObject;
  Ref<Text> textCoin;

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
  int coins_ = 0;  // this game's reward, known when the card opens
};

}  // namespace mg::brickball
