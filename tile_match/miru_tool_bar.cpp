/*
 * Spends the player's tools on the board and sells one when none is owned. A click first asks
 * WhyNot, then takes one from stock with Use and hands over to Apply, which gives it back if the
 * board did not change. With nothing in stock the shop opens, and a purchase or a watched video
 * adds one and goes down the same path. used_ and revived_ belong to the current stage and are
 * stored with the kept run, while waitingForVideo_ blocks tool, shop and revive clicks until the
 * host answers.
 */
#include "tile_match/miru_tool_bar.h"

#include "host_bridge/adsdk.h"
#include "lobby/popup.h"
#include "lobby/sound_settings.h"
#include "runtime/audio/audio_source.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_setters.h"
#include "runtime/ui_controls/button.h"
#include "tile_match/miru_map.h"
#include "tile_match/miru_ui_manager.h"

namespace mg {

MiruToolBar* MiruToolBar::Ins = nullptr;

void MiruToolBar::Awake() { Ins = this; }

void MiruToolBar::OnEnable() {
  if (AudioSource* s = toolAudio.Get()) s->volume = SoundSettings::EffectVolume();
}

void MiruToolBar::OnDestroy() {
  // A newer bar may have taken over Ins by now, and its pointer must stay.
  if (Ins == this) Ins = nullptr;
}

void MiruToolBar::NewStage() {
  used_ = {};
  revived_ = false;
  CloseShop();
  Refresh();
}

void MiruToolBar::ResumeStage(const std::array<bool, kMiruToolCount>& used, bool revived) {
  // NewStage wipes both flags, so the kept values go in after it, and the second Refresh disables
  // the used buttons again.
  NewStage();
  used_ = used;
  revived_ = revived;
  Refresh();
}

bool MiruToolBar::usedAny() const {
  for (bool used : used_)
    if (used) return true;
  return false;
}

void MiruToolBar::Refresh() {
  for (int i = 0; i < kMiruToolCount; ++i) {
    auto tool = static_cast<MiruTool>(i);
    int owned = MiruTools::Owned(tool);
    ui::SetText(toolCountTexts[static_cast<size_t>(i)], owned > 0 ? std::to_string(owned) : "+");
    // Owning none does not disable a button, because that click opens the shop; only use in this
    // stage does.
    if (Button* button = toolBtns[static_cast<size_t>(i)].Get()) button->interactable = !used_[static_cast<size_t>(i)];
  }
}

// An empty answer means the tool can act now; OnClickTool shows any other text as a toast.
std::string MiruToolBar::WhyNot(MiruTool tool) const {
  if (used_[static_cast<size_t>(tool)]) return "每关每种道具只能用一次";
  MIRUMap* map = MIRUMap::Ins;
  if (!map) return "请稍等";
  switch (tool) {
    case MiruTool::MoveOut: return map->WhyNoMoveOut();
    case MiruTool::Undo: return map->WhyNoUndo();
    case MiruTool::Shuffle: return map->WhyNoShuffle();
  }
  return {};
}

void MiruToolBar::OnClickTool(int index) {
  if (index < 0 || index >= kMiruToolCount || waitingForVideo_) return;
  auto tool = static_cast<MiruTool>(index);
  if (std::string why = WhyNot(tool); !why.empty()) {
    if (MIRUUIManager::Ins) MIRUUIManager::Ins->PlayBlocked();
    Toast(why);
    return;
  }
  if (MiruTools::Use(tool)) {
    Apply(tool);
    return;
  }
  OpenShop(tool);
}

// The caller has already taken one with Use. With 3 owned, Use leaves 2; a board that refuses
// brings it back to 3 and used_ stays false, so the tool can be tried again.
void MiruToolBar::Apply(MiruTool tool) {
  MIRUMap* map = MIRUMap::Ins;
  bool done = false;
  if (map) {
    switch (tool) {
      case MiruTool::MoveOut: done = map->MoveOut(MIRUMap::kMoveOutCount) > 0; break;
      case MiruTool::Undo: done = map->UndoLastTake(); break;
      case MiruTool::Shuffle: done = map->ShuffleBoard(); break;
    }
  }
  if (!done) {
    // WhyNot said it could act; should the board have changed meanwhile, the tool is kept.
    MiruTools::Add(tool, 1);
    Refresh();
    return;
  }
  used_[static_cast<size_t>(tool)] = true;
  Log(std::string("tile match: used ") + ToolInfo(tool).key);
  if (AudioSource* s = toolAudio.Get(); s && s->clip) s->PlayOneShot(s->clip);
  Refresh();
  // Comes after used_ is set, since KeepRun copies used(), and a used tool counts as a stage under
  // way even before the first tile is taken.
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->KeepRun();
}

void MiruToolBar::OpenShop(MiruTool tool) {
  shopTool_ = static_cast<int>(tool);
  const MiruToolInfo& info = ToolInfo(tool);
  ui::SetText(toolShopTitleText, info.name);
  ui::SetText(toolShopWhatText, info.what);
  ui::SetText(toolShopCoinText, std::to_string(info.price) + " 金币");
  // Without a host that can show a video the button would lead nowhere.
  bool video = MiruTools::VideoAvailable();
  ui::SetActive(toolShopVideoBtn, video);
  if (RectTransform* card = toolShopCard.Get())
    card->SetSizeDelta({card->sizeDelta().x, video ? kShopHeightWithVideo : kShopHeightCoinsOnly});
  ui::SetActive(toolShopPanel, true);
  GrowInCard(toolShopPanel.Get());
}

void MiruToolBar::CloseShop() {
  shopTool_ = -1;
  ui::SetActive(toolShopPanel, false);
}

void MiruToolBar::OnClickShopCoins() {
  if (shopTool_ < 0 || waitingForVideo_) return;
  auto tool = static_cast<MiruTool>(shopTool_);
  if (!MiruTools::BuyWithCoins(tool)) {
    Toast("金币不足");
    return;
  }
  CloseShop();
  // WhyNot has to come first, as Use takes one from stock. When the tool cannot act now, the
  // bought one stays owned.
  if (WhyNot(tool).empty() && MiruTools::Use(tool)) Apply(tool);
  Refresh();
}

void MiruToolBar::OnClickShopVideo() {
  if (shopTool_ < 0 || waitingForVideo_) return;
  auto tool = static_cast<MiruTool>(shopTool_);
  // Set before the call, because WatchVideo answers before it returns when no video is available;
  // set afterwards, the flag would stay true and block later clicks.
  waitingForVideo_ = true;
  Ref<MiruToolBar> self(this);
  MiruTools::WatchVideo([self, tool](bool watched) {
    MiruToolBar* bar = self.Get();
    if (!bar) return;
    bar->waitingForVideo_ = false;
    if (!watched) {
      bar->Toast("视频未看完，没有获得道具");
      return;
    }
    bar->CloseShop();
    MiruTools::Add(tool, 1);
    if (bar->WhyNot(tool).empty() && MiruTools::Use(tool)) bar->Apply(tool);
    bar->Refresh();
  });
}

bool MiruToolBar::CanRevive() const { return !revived_ && MiruTools::VideoAvailable(); }

void MiruToolBar::OnClickRevive() {
  if (!CanRevive() || waitingForVideo_) return;
  waitingForVideo_ = true;
  Ref<MiruToolBar> self(this);
  MiruTools::WatchVideo([self](bool watched) {
    MiruToolBar* bar = self.Get();
    if (!bar) return;
    bar->waitingForVideo_ = false;
    if (!watched) {
      bar->Toast("视频未看完，无法复活");
      return;
    }
    MIRUMap* map = MIRUMap::Ins;
    if (!map || map->MoveOut(-1) == 0) return;
    bar->revived_ = true;
    if (MIRUUIManager::Ins) {
      // Revived hides the result card first; with the card up RunInProgress is false and KeepRun
      // would store nothing. revived_ is already true, so it is stored too.
      MIRUUIManager::Ins->Revived();
      MIRUUIManager::Ins->KeepRun();
    }
    if (AudioSource* s = bar->toolAudio.Get(); s && s->clip) s->PlayOneShot(s->clip);
    Log("tile match: revived");
  });
}

void MiruToolBar::Toast(const std::string& message) const {
  if (MIRUUIManager::Ins) MIRUUIManager::Ins->ShowToast(message, 1.5f);
}

}  // namespace mg
