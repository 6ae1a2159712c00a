#pragma once
// The ball-skin panel: every skin of the catalogue with its price or its videos still due;
// owned skins are chosen for play with a tap. Where no video can be shown, the video skins not
// yet owned are not offered and the others close up.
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
  Ref<UiImage> costIcon[2];  // coin, gem
  Ref<Text> textCost;
  Ref<Text> textName;
  Ref<Text> textAdsFree;
  bool isSelect = false;
  Ref<GameObject> selected;
  Ref<GameObject> select;
  Ref<GameObject> objCost;
  Ref<GameObject> objAds;
  Ref<UiImage> imageBall;
  Ref<UiImage> sliderAds;
  Ref<GameObject> adIcon[2];
  Ref<Button> button;
  BallSkinData ballSkinData;
  int adsvalue = 0;
  Ref<PanelBallSkin> panel;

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
  Ref<Transform> listTransform;
  Ref<PanelBallSkinList> selectSkinList;
  std::vector<Ref<PanelBallSkinList>> panelBallLists;
  std::vector<std::pair<std::string, Sprite>> ballSprites;

  void SetData() override;
  Sprite GetBallSprite(const std::string& name) const;

 private:
  // Shows the skins that can be had here and places them in order, two to a row.
  void ShowOffered();
};

// Where the list entry in the given place (0 first, two to a row) stands in the list.
Vec2 SkinSlotPosition(int slot);

}  // namespace mg::brickball
