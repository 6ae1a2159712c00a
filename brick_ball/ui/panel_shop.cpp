/*
 * Fills the shop with amounts and prices, lays out its sections by what the host offers, and turns
 * taps into rewards. A gem pack goes to the host's payment and is credited in the success
 * callback. A coin pack first needs enough gems, then passes the confirmation popup, whose OK
 * leads back to BuySuccess, where gems are taken and coins given. Bought goods are handed to the
 * shared overlay's GetItem when there is one, and otherwise go straight into GameData.
 */
#include "brick_ball/ui/panel_shop.h"

#include <string>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/popup_buy.h"
#include "host_bridge/adsdk.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"

namespace mg::brickball {
namespace {

// An id outside the list gives null instead of a read past the end; the lists are filled
// separately from the pack arrays and may be shorter.
template <class List>
Transform* At(const List& list, int id) {
  return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].Get() : nullptr;
}

// Whether the gems cover a coin pack; says so when they do not.
bool HasGems(int cost) {
  if (GameData::Gem() >= cost) return true;
  PlayEffect(SoundList::sound_common_sfx_error);
  ShowToast(kNotEnoughGems);
  return false;
}

// How far the packs move up when the free offers (their title and cards) are hidden.
constexpr float kFreeOffersHeight = 260;
// How far the coin packs move up when the gem packs are hidden.
constexpr float kGemPacksHeight = 555;
// Under each dimmed free offer: why it takes no tap.
constexpr const char* kFreeOffersClosed = "暂未开放";

}  // namespace

void PanelShop::Open() {
  SetFreeButton();
  SetGemPacks();
  // The pack arrays set the number of turns. Each text list is checked on its own, so a list with
  // fewer texts leaves the remaining packs unlabelled.
  for (size_t i = 0; i < buyCoinValue.size(); ++i) {
    if (i < textCoinValue.size()) ui::SetText(textCoinValue[i].Get(), Utility::ChangeThousandsSeparator(buyCoinValue[i]));
    if (i < textCoinCost.size()) ui::SetText(textCoinCost[i].Get(), Utility::ChangeThousandsSeparator(buyCoinCost[i]));
  }
  for (size_t i = 0; i < buyGemValue.size(); ++i) {
    if (i < textGemValue.size()) ui::SetText(textGemValue[i].Get(), Utility::ChangeThousandsSeparator(buyGemValue[i]));
    if (i < textGemCost.size()) ui::SetText(textGemCost[i].Get(), gemPackPrice[i]);
  }
  PanelBase::Open();
}

void PanelShop::SetFreeButton() {
  bool videos = ADManager::CanShowVideo();
  if (freeTitle) freeTitle->SetActive(videos);
  for (const Ref<CanvasGroup>& offer : freeList) {
    if (!offer) continue;
    offer->gameObject()->SetActive(videos);
    // The offers stay dimmed and deaf to taps even when videos can be shown; the video check only
    // decides whether they are visible.
    offer->alpha = 0.5f;
    offer->interactable = false;
    offer->blocksRaycasts = false;
  }
  for (const Ref<Text>& caption : textAds_Cost) ui::SetText(caption.Get(), kFreeOffersClosed);
  if (packs) packs->SetAnchoredPosition({0, videos ? 0.0f : kFreeOffersHeight});
}

void PanelShop::SetGemPacks() {
  // A missing SDK instance counts as no payments, so the closed line shows instead of the packs.
  bool payments = ADSDK::Ins && ADSDK::Ins->IsPurchaseAvailable();
  ui::SetActive(gemPacks.Get(), payments);
  ui::SetActive(gemPacksClosed.Get(), !payments);
  // coinPacks lies inside packs, so the two shifts add up: with neither videos nor payments the
  // coin packs rise 260 + 555 = 815.
  if (coinPacks) coinPacks->SetAnchoredPosition({0, payments ? 0.0f : kGemPacksHeight});
}

void PanelShop::Click_Free(int type) {
  // type indexes the two entries of freeList in the callback below, so anything but 0 (gems) or 1
  // (coins) must stop here.
  if (type != 0 && type != 1) return;
  Ref<PanelShop> self = this;
  ADManager::Instance()->ShowRewardedVideo(
      [self, type] {
        if (!self) return;
        CommonUI* overlay = SharedOverlay();
        GetItem* rewards = overlay ? overlay->_GetItem.Get() : nullptr;
        Transform* from = self->freeList[type] ? self->freeList[type]->transform() : nullptr;
        if (rewards) {
          if (type == 0)
            rewards->GetGem(self->freeGemValue, rewards->LocalPoint(from));
          else
            rewards->GetCoin(self->freeCoinValue, rewards->LocalPoint(from));
        }
        self->SetFreeButton();
      },
      [self](const std::string& message) {
        if (!self) return;
        self->isClick = false;
        Log("result:" + message + " ");
        self->SetFreeButton();
      });
}

void PanelShop::Click_BuyGem(int id) {
  // gemPackPrice has six entries like buyGemValue, so this one check covers both lookups.
  if (id < 0 || id >= static_cast<int>(buyGemValue.size())) return;
  int gems = buyGemValue[static_cast<size_t>(id)];
  if (!ADSDK::Ins || !ADSDK::Ins->IsPurchaseAvailable()) {
    PlayEffect(SoundList::sound_common_sfx_error);
    ShowToast("此平台暂不支持支付");
    return;
  }
  // Gems are paid goods: they come only after the host confirms the payment.
  Ref<PanelShop> self = this;
  // For id 1 the host gets the product "brickball_gem_1" and the text "80 钻石  ¥3".
  std::string description = Utility::ChangeThousandsSeparator(gems) + " 钻石  " + gemPackPrice[static_cast<size_t>(id)];
  ADSDK::Ins->Purchase(
      "brickball_gem_" + std::to_string(id), description,
      [self, id, gems] {
        // The payment has gone through, so the gems are credited even if the panel is gone; gems
        // was captured by value for this.
        if (!self) {
          GameData::AddGem(gems);
          return;
        }
        CommonUI* overlay = SharedOverlay();
        if (GetItem* rewards = overlay ? overlay->_GetItem.Get() : nullptr)
          rewards->GetGem(gems, rewards->LocalPoint(At(self->listTransformGem, id)));
        else
          GameData::AddGem(gems);
      },
      [](const std::string& message) {
        PlayEffect(SoundList::sound_common_sfx_error);
        ShowToast(message);
      });
}

void PanelShop::Click_BuyCoin(int id) {
  if (id < 0 || id >= static_cast<int>(buyCoinValue.size())) return;
  if (!HasGems(buyCoinCost[static_cast<size_t>(id)])) return;
  PopupBuy* popup = HomePopupBuy();
  if (!popup) return;
  Ref<PanelShop> self = this;
  // The purchase is registered before SetCoin, because SetCoin opens the popup. Only the id is
  // captured; BuySuccess looks up cost and amount again.
  popup->SetOk([self, id] {
    if (self) self->BuySuccess(id);
  });
  popup->SetCoin(id, buyCoinValue[static_cast<size_t>(id)]);
}

void PanelShop::BuySuccess(int id) {
  if (id < 0 || id >= static_cast<int>(buyCoinValue.size())) return;
  size_t i = static_cast<size_t>(id);
  // The gems may have gone meanwhile; a pack is never paid for with gems the player lacks.
  if (!HasGems(buyCoinCost[i])) return;
  // The cost is taken before the coins are given: pack 0 takes 20 gems for 150 coins.
  GameData::AddGem(-buyCoinCost[i]);
  CommonUI* overlay = SharedOverlay();
  if (GetItem* rewards = overlay ? overlay->_GetItem.Get() : nullptr)
    rewards->GetCoin(buyCoinValue[i], rewards->LocalPoint(At(listTransformCoin, id)));
  else
    GameData::AddCoin(buyCoinValue[i]);
  if (overlay && overlay->_CoinGem) overlay->_CoinGem->SetGem();
}

}  // namespace mg::brickball
