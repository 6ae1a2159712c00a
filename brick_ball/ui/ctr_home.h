#pragma once
// The game's home screen: play (through the start panel that offers to resume a long game),
// the shop, the ball skins and the way back to the collection's lobby. Its panels cross-fade
// with it.
#include "brick_ball/scene_instance.h"
#include "runtime/component.h"

namespace mg {
class CanvasGroup;
class Text;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class PanelBallSkin;
class PanelShop;
class PanelStart;
class PopupBuy;

class CtrHome : public Component, public SceneInstance<CtrHome> {
 public:
  Ref<CanvasGroup> canvasGroupHome;
  Ref<PanelBallSkin> panelBallSkin;
  Ref<PanelShop> panelShop;
  Ref<PanelStart> panelStart;
  Ref<PopupBuy> _PopupBuy;
  Ref<Text> textBest;
  Ref<UiImage> imageBall;  // the chosen skin, in the middle of the home

  void Awake() override;
  void Start() override;

  void SetData();
  void ShowChosenBall();
  // The play button: the start panel decides between a new game and a resume offer.
  void Click_Start();
  void Click_PlayGame();
  void Click_Ball();
  void Click_Shop();
  void Click_Lobby();
  // Cross-fades the home screen and a panel (null: the home alone).
  void SetHomeUI(bool value, CanvasGroup* targetGroup, float t);
  // Brings the home forward (true) or steps it back behind the start panel (false).
  void SetHomeUI(bool value);
};

// The purchase popup of the home screen that registered itself, if any.
PopupBuy* HomePopupBuy();

// The base of the home panels.
class PanelBase : public Component {
 public:
  bool isOpen = false;
  Ref<CanvasGroup> canvasGroup;

  virtual void UIReset();
  virtual void SetData() {}
  virtual void Open();
  virtual void Back() {}
  virtual void Close();
};

// Offers to resume a game that reached turn 50 or more, at half its turn and score.
class PanelStart : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<Text> textTurnScore;
  Ref<UiImage> replayLight;
  Ref<GameObject> iconAds;
  bool isClick = false;

  void SetPanelStart();
  void Click_Play();
  void Click_Replay();
  void RePlay();
  void Close();
  void UIReset();
};

}  // namespace mg::brickball
