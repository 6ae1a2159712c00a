#pragma once
// The purchase confirmation: a coin pack, a gem pack or a ball skin. OK runs the purchase that
// was registered and closes; Cancel only closes.
#include <functional>
#include <vector>

#include "runtime/component.h"
#include "runtime/render/sprite.h"

namespace mg {
class CanvasGroup;
class Text;
class UiImage;
}  // namespace mg

namespace mg::brickball {

class PopupBuy : public Component {
 public:
  std::vector<Sprite> spriteCoin;
  std::vector<Sprite> spriteGem;
  Ref<UiImage> imageCoin;
  Ref<UiImage> imageBall;
  Ref<GameObject> coinGroup;
  Ref<GameObject> ballSkinGroup;
  Ref<Text> textValue;
  Ref<Text> textTitle;
  Ref<Transform> popup;
  Ref<CanvasGroup> canvasGroup;

  // Forgets any registered purchase and hides the popup at once.
  void UIReset();
  // The purchase OK runs (one at a time: a new one replaces the last).
  void SetOk(std::function<void()> onOk);
  void SetCoin(int num, int value);
  void SetGem(int num, int value);
  void SetBallIcon(Sprite sprite);
  void Open();
  void Click_OK();
  void Click_Cancel();

 private:
  void ShowPack(const std::vector<Sprite>& sprites, int num, int value, const char* title);
  std::function<void()> onOk_;
};

}  // namespace mg::brickball
