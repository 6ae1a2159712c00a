#pragma once
#include "lobby/game_data.h"
#include "lobby/popup.h"

namespace mg {

class GameObject;
class RectTransform;
class Text;

// The start card of a puzzle-match level: title, stars, best score, and the play button.
class StartGamePopup : public Popup {
 public:
  Text* titleText = nullptr;
  Text* descriptionText = nullptr;
  Text* scoreText = nullptr;
  GameObject* stars[3] = {};
  // Room between the texts and the play button that the level game may fill (its boosters).
  RectTransform* extrasArea = nullptr;

  void LoadLevelData(int levelNum, GameModel model);
  void OnPlayButtonPressed();
  int levelNum() const { return levelNum_; }

 private:
  int levelNum_ = 0;
  GameModel model_ = GameModel::noneModel;
};

}  // namespace mg
