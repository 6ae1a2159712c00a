/*
 * Fills the skin panel and handles choosing skins, buying them and earning them by video.
 * PanelBallSkin makes the entries, decides which are on offer and remembers the selected one; each
 * PanelBallSkinList draws one skin and answers its taps. A purchase or the last video due ends in
 * BallUnlockByID and then SetList. Entries work on their own copy of the skin data, so an unlock
 * does not alter ballDatas.
 */
#include "brick_ball/ui/panel_ball_skin.h"

#include <string>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/popup_buy.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui_controls/button.h"

namespace mg::brickball {
namespace {

// Whether the balance of the skin's currency covers it; says so when it does not.
bool Affordable(const BallSkinData& skin) {
  // Any type other than Coin is checked against gems, so call this only for coin and gem skins. A
  // balance equal to the price is enough: 200 coins cover a cost of 200.
  bool coin = skin.costType == CostType::Coin;
  if ((coin ? GameData::Coin() : GameData::Gem()) >= skin.cost) return true;
  ShowToast(coin ? kNotEnoughCoins : kNotEnoughGems);
  PlayEffect(SoundList::sound_common_sfx_error);
  return false;
}

}  // namespace

// ---- PanelBallSkin --------------------------------------------------------------------------

void PanelBallSkin::SetData() {
  Log("球体蒙皮数据设置： " + std::to_string(ballDatas.size()));
  // Entries are made once; later calls only refresh what is offered and selected. A skin's id is
  // its index in ballDatas, so reordering that list changes which skin a saved id means.
  if (panelBallLists.empty() && pListSlot) {
    for (size_t i = 0; i < ballDatas.size(); ++i) {
      ballDatas[i].id = static_cast<int>(i);
      PanelBallSkinList* entry = pListSlot(listTransform.Get(), static_cast<int>(i));
      if (!entry) continue;
      // SetList gets the ball picture through panel, so panel and data must be set before it runs.
      entry->panel = this;
      entry->ballSkinData = ballDatas[i];
      entry->SetList();
      panelBallLists.push_back(entry);
    }
  }
  ShowOffered();
  int chosen = GameData::SelectBallNum();
  // A saved id whose skin is not owned is passed over, and the first entry is marked if nothing is
  // selected. Select does not touch the saved choice.
  for (const Ref<PanelBallSkinList>& entry : panelBallLists)
    if (entry->ballSkinData.id == chosen && entry->ballSkinData.isUnlock) entry->Select();
  if (!selectSkinList && !panelBallLists.empty()) panelBallLists.front()->Select();
}

void PanelBallSkin::ShowOffered() {
  bool videos = ADManager::CanShowVideo();
  int slot = 0;
  for (const Ref<PanelBallSkinList>& ref : panelBallLists) {
    PanelBallSkinList* entry = ref.Get();
    if (!entry) continue;
    const BallSkinData& skin = entry->ballSkinData;
    bool offered = videos || skin.isUnlock || skin.costType != CostType::Ads;
    entry->gameObject()->SetActive(offered);
    // Hidden entries use up no slot: if the second of three is held back, the third moves to slot
    // 1.
    if (!offered) continue;
    if (Transform* t = entry->transform(); t->IsRectTransform())
      static_cast<RectTransform*>(t)->SetAnchoredPosition(SkinSlotPosition(slot));
    ++slot;
  }
}

Vec2 SkinSlotPosition(int slot) {
  // Integer division gives the row: slot 5 is odd, so x is 250, and 5 / 2 = 2 puts y at 540 - 660
  // = -120.
  return {slot % 2 == 0 ? -250.0f : 250.0f, 540.0f - 330.0f * static_cast<float>(slot / 2)};
}

Sprite PanelBallSkin::GetBallSprite(const std::string& name) const {
  Log("GetBallSprite: " + name);
  for (const auto& [spriteName, sprite] : ballSprites)
    if (spriteName == name) return sprite;
  return {};
}

// ---- PanelBallSkinList ----------------------------------------------------------------------

void PanelBallSkinList::SetList() {
  // Everything is hidden first and only the fitting group shown again, so this can be rerun after
  // a purchase or a video. listening_ keeps such reruns from adding a second listener, which would
  // make one tap act twice.
  for (GameObject* obj : {selected.Get(), select.Get(), objCost.Get(), objAds.Get()}) ui::SetActive(obj, false);
  if (button && !listening_) {
    listening_ = true;
    button->onClick.AddListener([this] { Click_List(); });
  }
  const BallSkinData& skin = ballSkinData;
  if (textName) textName->text = skin.ballZNName;
  if (textCost) textCost->text = Utility::ChangeThousandsSeparator(skin.cost);
  ui::SetActive(adIcon[0].Get(), true);
  ui::SetActive(adIcon[1].Get(), false);
  ballSkinData.isUnlock = SkinOwned(skin.id);
  if (imageBall && panel) imageBall->sprite = panel->GetBallSprite("skin_" + skin.ballName);
  if (ballSkinData.isUnlock) {
    ui::SetActive(isSelect ? selected.Get() : select.Get(), true);
    return;
  }
  for (const Ref<UiImage>& icon : costIcon) if (icon) icon->gameObject()->SetActive(false);
  switch (skin.costType) {
    case CostType::Coin:
    case CostType::Gem:
      if (UiImage* icon = costIcon[skin.costType == CostType::Coin ? 0 : 1].Get()) icon->gameObject()->SetActive(true);
      ui::SetActive(objCost.Get(), true);
      break;
    case CostType::Ads: {
      adsvalue = SkinAdsLeft(skin);
      Log("AA : " + std::to_string(adsvalue));
      // The share of videos still due, so the fill shrinks as they are watched: 2 left of 3 gives
      // 0.67. A cost of 0 skips the division.
      float ratio = skin.cost > 0 ? static_cast<float>(adsvalue) / static_cast<float>(skin.cost) : 0;
      if (sliderAds) sliderAds->fillAmount = ratio;
      Log("Bb : " + std::to_string(ratio));
      if (textAdsFree) textAdsFree->text = " \n<color=#ffffff><size=20>" + std::to_string(adsvalue) + "/3</size></color>";
      ui::SetActive(objAds.Get(), true);
      break;
    }
    case CostType::Default:
      break;
  }
}

void PanelBallSkinList::Select() {
  if (isSelect) return;
  isSelect = true;
  if (panel) {
    // The previous entry is released before selectSkinList is overwritten; otherwise two entries
    // would stay marked.
    if (PanelBallSkinList* previous = panel->selectSkinList.Get(); previous && previous != this) previous->UnSelect();
    panel->selectSkinList = this;
  }
  ui::SetActive(selected.Get(), true);
  ui::SetActive(select.Get(), false);
}

void PanelBallSkinList::UnSelect() {
  isSelect = false;
  ui::SetActive(selected.Get(), false);
  ui::SetActive(select.Get(), ballSkinData.isUnlock);
}

void PanelBallSkinList::Click_List() {
  if (ballSkinData.isUnlock) {
    Select();
    GameData::SetSelectBallNum(ballSkinData.id);
    PlayEffect(SoundList::sound_skin_btn_equip);
    if (PlayManager* state = PlayManager::Instance())
      if (CtrHome* home = state->currentBase.Get()) home->ShowChosenBall();
    return;
  }
  Buy();
}

void PanelBallSkinList::Buy() {
  const BallSkinData& skin = ballSkinData;
  if (skin.costType == CostType::Coin || skin.costType == CostType::Gem) {
    if (!Affordable(skin)) return;
    PopupBuy* popup = HomePopupBuy();
    if (!popup) return;
    // A Ref instead of this: if the entry is gone by the time the popup is confirmed, nothing is
    // bought.
    Ref<PanelBallSkinList> self = this;
    popup->SetOk([self] {
      if (self) self->BuySuccess();
    });
    popup->SetBallIcon(imageBall ? imageBall->sprite : Sprite{});
    return;
  }
  if (skin.costType != CostType::Ads) return;
  Ref<PanelBallSkinList> self = this;
  ADManager::Instance()->ShowRewardedVideo(
      [self] {
        if (!self) return;
        // With 3 due, a video stores 2; with 1 due, the skin is unlocked instead. The failure
        // callback only logs, so the count stays.
        int left = self->adsvalue - 1;
        if (left > 0) {
          SetSkinAdsLeft(self->ballSkinData.id, left);
        } else {
          self->BallUnlockByID();
          PlayEffect(SoundList::sound_common_sfx_get_skinmp3);
        }
        self->SetList();
      },
      [](const std::string& message) { Log("result:" + message + " "); });
}

void PanelBallSkinList::BuySuccess() {
  const BallSkinData& skin = ballSkinData;
  // The balance may have changed since the popup opened (a second purchase meanwhile).
  if (!Affordable(skin)) return;
  if (skin.costType == CostType::Coin) {
    GameData::AddCoin(-skin.cost);
  } else {
    GameData::AddGem(-skin.cost);
    if (CommonUI* overlay = SharedOverlay(); overlay && overlay->_CoinGem) overlay->_CoinGem->SetGem();
  }
  PlayEffect(SoundList::sound_common_sfx_get_skinmp3);
  BallUnlockByID();
  SetList();
}

void PanelBallSkinList::BallUnlockByID() {
  // Both steps are needed: SetList asks SkinOwned again, while Click_List tests the flag in this
  // entry's copy.
  UnlockSkin(ballSkinData.id);
  ballSkinData.isUnlock = true;
}

}  // namespace mg::brickball
