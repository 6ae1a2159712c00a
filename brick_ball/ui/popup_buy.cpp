/*
 * Asks the player to confirm a purchase and runs it on OK. The caller registers the purchase with
 * SetOk, then calls one of the setters, which fills in the picture and texts and opens the popup.
 * Both buttons end in UIReset, which drops the purchase and returns the popup to its hidden start
 * state, ready for the next use.
 */
#include "brick_ball/ui/popup_buy.h"

#include <string>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {

void PopupBuy::UIReset() {
  // Without this, a later popup opened without SetOk would run the previous purchase.
  onOk_ = nullptr;
  if (canvasGroup) {
    // A fade still running would write its own alpha over the 0 set next.
    KillTweensOf(canvasGroup.Get());
    canvasGroup->alpha = 0;
  }
  if (popup) {
    KillTweensOf(popup.Get());
    popup->SetLocalScale({0, 0, 0});
  }
  for (GameObject* obj : {ballSkinGroup.Get(), coinGroup.Get()}) if (obj) obj->SetActive(false);
  if (imageCoin) imageCoin->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void PopupBuy::SetOk(std::function<void()> onOk) { onOk_ = std::move(onOk); }

void PopupBuy::ShowPack(const std::vector<Sprite>& sprites, int num, int value, const char* title) {
  if (coinGroup) coinGroup->SetActive(true);
  if (textTitle) textTitle->text = title;
  if (imageCoin) {
    imageCoin->gameObject()->SetActive(true);
    // A num with no sprite leaves the picture as it was; the title and value still change.
    if (num >= 0 && num < static_cast<int>(sprites.size())) imageCoin->sprite = sprites[static_cast<size_t>(num)];
  }
  if (textValue) textValue->text = Utility::ChangeThousandsSeparator(value);
  Open();
}

void PopupBuy::SetCoin(int num, int value) { ShowPack(spriteCoin, num, value, "获取金币?"); }
void PopupBuy::SetGem(int num, int value) { ShowPack(spriteGem, num, value, "获取钻石?"); }

void PopupBuy::SetBallIcon(Sprite sprite) {
  // Only this group is switched on. The coin group is off only if UIReset has run since a pack was
  // shown.
  if (ballSkinGroup) ballSkinGroup->SetActive(true);
  if (textTitle) textTitle->text = "购买此皮肤?";
  if (imageBall) imageBall->sprite = sprite;
  Open();
}

void PopupBuy::Open() {
  Log(std::string("PopupBuy 已打开: ") + (gameObject()->activeSelf() ? "True" : "False"));
  gameObject()->SetActive(true);
  if (canvasGroup.Get()) DOFade(canvasGroup.Get(), 1, 0.2f).SetEase(Ease::OutSine);
  if (popup.Get()) DOScale(popup.Get(), 1.0f, 0.2f).SetEase(Ease::OutBack);
}

void PopupBuy::Click_OK() {
  // Taken out before UIReset clears onOk_, and run after it, so a purchase that opens this popup
  // again is not hidden by the reset.
  std::function<void()> purchase = std::move(onOk_);
  UIReset();
  if (purchase) purchase();
}

void PopupBuy::Click_Cancel() {
  PlayEffect(SoundList::sound_common_btn_close);
  UIReset();
}

}  // namespace mg::brickball
