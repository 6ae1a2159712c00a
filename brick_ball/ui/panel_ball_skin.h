#pragma once
// The ball-skin panel: every skin of the catalogue with its price or its videos still due;
// owned skins are chosen for play with a tap.
#include <string>
#include <utility>
#include <vector>

#include "brick_ball/skin_catalogue.h"
#include "brick_ball/ui/ctr_home.h"
#include "runtime/render/sprite.h"

namespace mg {
class Button;
class Text;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class PanelBallSkin;

class PanelBallSkinList : public Component {
 public:
  UiImage* costIcon[2] = {nullptr, nullptr};  // coin, gem
  Text* textCost = nullptr;
  Text* textName = nullptr;
  Text* textAdsFree = nullptr;
  bool isSelect = false;
  GameObject* selected = nullptr;
  GameObject* select = nullptr;
  GameObject* objCost = nullptr;
  GameObject* objAds = nullptr;
  UiImage* imageBall = nullptr;
  UiImage* sliderAds = nullptr;
  GameObject* adIcon[2] = {nullptr, nullptr};
  Button* button = nullptr;
  BallSkinData ballSkinData;
  int adsvalue = 0;
  PanelBallSkin* panel = nullptr;

  void SetList();
  void Select();
  void UnSelect();
  void Click_List();
  void Buy();
  void BuySuccess();
  void BallUnlockByID();

 private:
  bool listening_ = false;
};

class PanelBallSkin : public PanelBase {
 public:
  std::vector<BallSkinData> ballDatas;
  // Makes one list entry under the list container.
  std::function<PanelBallSkinList*(Transform* list, int index)> pListSlot;
  Transform* listTransform = nullptr;
  PanelBallSkinList* selectSkinList = nullptr;
  std::vector<PanelBallSkinList*> panelBallLists;
  std::vector<std::pair<std::string, Sprite>> ballSprites;

  void SetData() override;
  Sprite GetBallSprite(const std::string& name) const;
};

}  // namespace mg::brickball
