#pragma once
// The shop: gem packs bought through the host's payment (hidden where the host takes none),
// coin packs bought with gems, and two free video offers that stay closed: dimmed with a word
// why where a host could show videos, hidden where none can. What is hidden leaves no gap: the
// sections below move up.
#include <array>
#include <vector>

#include "brick_ball/ui/ctr_home.h"

namespace mg {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace mg

namespace mg::brickball {

class PanelShop : public PanelBase {
 public:
  int freeGemValue = 3;
  int freeCoinValue = 19;
  std::array<int, 6> buyGemValue = {30, 80, 170, 360, 950, 2000};
  std::array<int, 3> buyCoinValue = {150, 400, 1200};
  std::array<int, 3> buyCoinCost = {20, 50, 140};
  // What the host is asked to charge for each gem pack.
  std::array<const char*, 6> gemPackPrice = {"¥1", "¥3", "¥6", "¥12", "¥30", "¥60"};
  Ref<CanvasGroup> freeList[2];
  Ref<GameObject> freeTitle;
  Ref<RectTransform> packs;      // the gem and coin packs, below the free offers
  Ref<GameObject> gemPacks;      // the gem packs' title and cards, inside packs
  Ref<RectTransform> coinPacks;  // the coin packs' title and cards, inside packs, below the gems
  Ref<GameObject> gemPacksClosed;  // the line under the coin packs saying why no gems are sold
  std::vector<Ref<Text>> textAds_Cost;
  std::vector<Ref<Text>> textGemValue, textGemCost, textCoinValue, textCoinCost;
  std::vector<Ref<Transform>> listTransformGem, listTransformCoin;
  bool isClick = false;

  void Open() override;
  void Click_Free(int type);
  void Click_BuyGem(int id);
  void Click_BuyCoin(int id);
  void BuySuccess(int id);
  void SetFreeButton();
  // Shows the gem packs only where the host takes payments.
  void SetGemPacks();
};

}  // namespace mg::brickball
