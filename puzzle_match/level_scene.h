#pragma once
// The level map "LevelScene": a scrolling path of the levels with their stars, locks on the
// ones not reached yet, the lives with the countdown to the next one, the coins, the challenge
// mode and the way back to the lobby. A level opens the kit's start popup.
#include <vector>

#include "lobby/base_scene.h"
#include "lobby/game_data.h"
#include "runtime/input/event_handlers.h"
#include "runtime/math.h"

namespace mg {
class Button;
class RectTransform;
class Text;
}  // namespace mg

namespace mg::puzzlematch {

class LevelScene : public BaseScene {
 public:
  static LevelScene* Ins;
  static constexpr float kNodeSpacing = 230;
  static constexpr float kPathBottom = 220;

  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  Text* livesText = nullptr;
  Text* livesTimerText = nullptr;
  Text* coinText = nullptr;
  std::vector<Button*> levelBtns;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void OnClickLevelButton(int level);
  void OnClickChallenge();
  void OnBackButtonPressed();
  // Moves the path by dy canvas units (positive: up, towards the first levels' end).
  void Scroll(float dy);
  void ScrollTo(int level);
  float scrollY() const;
  static float NodeY(int level);

 private:
  // The start popup of a level or a challenge, when a life is left and its file is there.
  void OpenStartPopup(int number, GameModel model);
  void RefreshLives();
  void ShowVisibleLevels();
  float refreshIn_ = 0;
  Vec2 lastViewport_{-1, -1};
};

class MapScroller : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  LevelScene* scene = nullptr;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
};

}  // namespace mg::puzzlematch
