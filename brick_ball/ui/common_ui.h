#pragma once
// The overlay the game keeps across its scenes: the coin and gem bar, flying rewards, a toast
// line, a fade curtain and a loading indicator.
#include <string>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/tween/ease.h"

namespace mg {
class CanvasGroup;
class RectTransform;
class Text;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class CoinGem : public Component {
 public:
  Ref<Text> textCoin;
  Ref<Text> textGem;
  bool isCoinAnim = false;
  bool isGemAnim = false;

  void Hide();
  void Show();
  void SetCoin();
  void SetGem();
  // Counts the label up to the balance from `value` below it.
  void SetCoin(int value);
  void SetGem(int value);
  void SetSmallSize();
  void SetLargeSize();

 private:
  Routine CountUp(Ref<Text> label, int value, bool coin);
  void Resize(float alpha, float scale, float scaleTime, Ease scaleEase);
};

enum class ItemGetType { Coin = 0, Gem = 1 };

class GetItemObject : public Component {
 public:
  Vec2 first, last;
  int count = 0;
  std::string pItem;
  ItemGetType itemGetType = ItemGetType::Coin;
  Ref<RectTransform> target;  // where the items fly to (the bar's icon)
  Ref<CoinGem> bar;

  void GetItem(int value, Vec2 firstPos);

 private:
  Routine Fly();
};

class GetItem : public Component {
 public:
  Ref<GetItemObject> _itemCoin;
  Ref<GetItemObject> _itemGem;
  Ref<RectTransform> posCoin;
  Ref<RectTransform> posGem;

  void GetCoin(int value, Vec2 firstPos);
  void GetGem(int value, Vec2 firstPos);
  // Where an object of any canvas stands in the flights' own coordinates (a start point).
  Vec2 LocalPoint(const Transform* from) const;
};

class CommonUI : public Component {
 public:
  // The toast's anchored y: it rises from under the bottom edge to just above it, clear of the
  // controls of every screen that shows one (the panels' headers and back buttons are at the top).
  static constexpr float kToastHiddenY = -200;
  static constexpr float kToastShownY = 80;

  Ref<Text> textToast;
  Ref<RectTransform> toast;
  Ref<GetItem> _GetItem;
  Ref<CoinGem> _CoinGem;
  Ref<UiImage> fade;
  Ref<GameObject> eventSystem;
  Ref<CanvasGroup> canvasGroupLoading;
  Ref<RectTransform> loading;

  void Awake() override;
  void Start() override;
  void SetToast(const std::string& info, float time = 1.5f);
  void Loading(bool value);
  void FadeOut(float time);
  void FadeIn(float time);
  void UIReset();

 private:
  Routine ToastCo(float time);
  RoutineHandle toastRoutine_;
  bool toastShowing_ = false;
};

// The overlay of the game state, once it exists; and a toast on it (nothing without it).
CommonUI* SharedOverlay();
void ShowToast(const std::string& text);
// What a toast says when a price is not covered: the currency that is short.
inline constexpr const char* kNotEnoughCoins = "金币不足.";
inline constexpr const char* kNotEnoughGems = "钻石不足.";

}  // namespace mg::brickball
