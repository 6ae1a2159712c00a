/*
 * Runs the home screen and the panels that open from it. CtrHome registers itself as
 * PlayManager::currentBase in Awake, and panels reach it through that. PanelBase swaps places with
 * the home through the three-argument SetHomeUI, where one side fades out before the other fades
 * in. PanelStart instead lies over a shrunken home and offers to resume a saved game for a video.
 * A new game and a resumed one both leave through LoadPlay and differ in the flag isSaveGameStart.
 */
#include "brick_ball/ui/ctr_home.h"

#include <algorithm>
#include <string>

#include "brick_ball/ad_manager.h"
#include "brick_ball/brick_ball_art.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/panel_ball_skin.h"
#include "brick_ball/ui/panel_shop.h"
#include "brick_ball/ui/popup_buy.h"
#include "host_bridge/adsdk.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {
namespace {

CoinGem* Bar() {
  CommonUI* overlay = SharedOverlay();
  return overlay ? overlay->_CoinGem.Get() : nullptr;
}

// The common way into the play scene. A resumed game has to set PlayManager::isSaveGameStart
// before it comes here.
void LoadPlay() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  if (PlayManager* state = PlayManager::Instance()) state->LoadScene(Data::scene_play);
  PlayEffect(SoundList::sound_home_btn_start);
  PlayEffect(SoundList::sound_common_btn_in);
  PlayEffect(SoundList::sound_play_sfx_in);
}

void FadeScale(CanvasGroup* group, float alpha, float scale, float t, Ease fadeEase, Ease scaleEase) {
  DOFade(group, alpha, t).SetEase(fadeEase);
  DOScale(group->transform(), scale, t).SetEase(scaleEase);
}

}  // namespace

// ---- CtrHome --------------------------------------------------------------------------------

void CtrHome::Awake() {
  if (PlayManager* state = PlayManager::Instance()) state->currentBase = this;
}

void CtrHome::Start() { SetData(); }

void CtrHome::SetData() {
  // A time of 0 without a panel takes the immediate branch: the home is inactive, transparent and
  // at scale 1.15 before the panels are reset.
  SetHomeUI(false, nullptr, 0);
  if (CoinGem* bar = Bar()) {
    bar->Show();
    bar->SetLargeSize();
  }
  if (panelBallSkin) panelBallSkin->UIReset();
  if (panelShop) panelShop->UIReset();
  if (_PopupBuy) _PopupBuy->UIReset();
  if (panelStart) panelStart->UIReset();
  if (textBest) textBest->text = Utility::ChangeThousandsSeparator(GameData::BestScore());
  ShowChosenBall();
  // Set up hidden, then shown: the home fades in on arrival.
  SetHomeUI(true, nullptr, 0.25f);
}

void CtrHome::ShowChosenBall() {
  if (!imageBall) return;
  const std::vector<BallSkinData>& skins = SkinCatalogue();
  int chosen = GameData::SelectBallNum();
  // A stored choice outside the catalogue, or of a skin that is not owned, shows ball 0. The range
  // is tested before SkinOwned is asked, and the stored choice itself stays as it is.
  if (chosen < 0 || chosen >= static_cast<int>(skins.size()) || !SkinOwned(chosen)) chosen = 0;
  imageBall->sprite = art::Skin(skins[static_cast<size_t>(chosen)].ballName);
}

void CtrHome::Click_Start() {
  // SetPanelStart decides for itself whether there is an offer to show, and otherwise goes
  // straight on to the game.
  if (panelStart)
    panelStart->SetPanelStart();
  else
    Click_PlayGame();
}

void CtrHome::Click_PlayGame() { LoadPlay(); }

void CtrHome::Click_Ball() {
  if (!panelBallSkin) return;
  // The panel gets its content before it opens, so it does not fade in with old data.
  panelBallSkin->SetData();
  panelBallSkin->Open();
}

void CtrHome::Click_Shop() {
  if (panelShop) panelShop->Open();
}

void CtrHome::Click_Lobby() {
  PlayEffect(SoundList::sound_common_btn_close);
  // The lobby keeps its own counters; the game's bar stays behind.
  if (CoinGem* bar = Bar()) bar->Hide();
  if (PlayManager* state = PlayManager::Instance()) state->LoadScene("Lobby");
}

// Exchanges the home and a panel one after the other: with t = 0.25 the first is gone after 0.25 s
// and the second is complete after 0.5 s. `value` tells whether the home is the one to appear;
// without a panel the home simply comes or goes alone.
void CtrHome::SetHomeUI(bool value, CanvasGroup* targetGroup, float t) {
  CanvasGroup* home = canvasGroupHome.Get();
  if (!home) return;
  if (!value) {
    KillTweensOf(home);
    KillTweensOf(home->transform());
    // Touches are cut off at the start of the fade, so a button of the departing home cannot be
    // pressed on its way out.
    home->blocksRaycasts = false;
    if (t <= 0) {
      home->alpha = 0;
      home->transform()->SetLocalScale({1.15f, 1.15f, 1});
      home->gameObject()->SetActive(false);
      if (targetGroup) {
        targetGroup->gameObject()->SetActive(true);
        targetGroup->alpha = 1;
        targetGroup->transform()->SetLocalScale({1, 1, 1});
      }
      return;
    }
    DOFade(home, 0, t).SetEase(Ease::OutSine);
    // The panel is held by Ref because it may be destroyed while the home fades.
    Ref<CanvasGroup> target = targetGroup;
    // The home grows to 1.15 as it fades, and the panel then grows from its resting 0.95 to 1. The
    // panel is activated here, so without this completion it would stay hidden.
    DOScale(home->transform(), 1.15f, t).SetEase(Ease::OutSine).OnComplete([home, target, t] {
      home->gameObject()->SetActive(false);
      CanvasGroup* panel = target.Get();
      if (!panel) return;
      panel->gameObject()->SetActive(true);
      FadeScale(panel, 1, 1, t, Ease::OutCubic, Ease::OutCubic);
    });
    return;
  }
  // Shared by both ways of showing the home: at once when there is no panel, or after the panel
  // has faded out. It takes touches again from the moment it starts to appear.
  auto showHome = [homeRef = Ref<CanvasGroup>(home), t] {
    CanvasGroup* group = homeRef.Get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    group->blocksRaycasts = true;
    FadeScale(group, 1, 1, t, Ease::OutCubic, Ease::OutBack);
  };
  if (!targetGroup) {
    showHome();
    return;
  }
  // Stops a panel that is still growing in. It then shrinks to 0.95, the size PanelBase::UIReset
  // also leaves, so its next opening has a start to grow from.
  KillTweensOf(targetGroup);
  DOScale(targetGroup->transform(), 0.95f, t);
  DOFade(targetGroup, 0, t).SetEase(Ease::OutCubic).OnComplete([targetGroup, showHome] {
    targetGroup->gameObject()->SetActive(false);
    showHome();
  });
}

// Unlike the longer form this keeps the home visible: it only steps back to 0.9 and stops taking
// touches, with the bar made small alongside it, while the start panel lies on top.
void CtrHome::SetHomeUI(bool value) {
  if (!canvasGroupHome) return;
  Transform* home = canvasGroupHome->transform();
  KillTweensOf(home);
  canvasGroupHome->blocksRaycasts = value;
  CoinGem* bar = Bar();
  if (value) {
    DOScale(home, 1.0f, 0.2f).SetEase(Ease::InOutCubic);
    if (bar) bar->SetLargeSize();
  } else {
    DOScale(home, 0.9f, 0.25f).SetEase(Ease::OutCubic);
    if (bar) bar->SetSmallSize();
  }
}

// Gives null when no home is registered as the current base, so callers have to check.
PopupBuy* HomePopupBuy() {
  PlayManager* state = PlayManager::Instance();
  CtrHome* home = state ? state->currentBase.Get() : nullptr;
  return home ? home->_PopupBuy.Get() : nullptr;
}

// ---- PanelBase ------------------------------------------------------------------------------

void PanelBase::UIReset() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0;
  canvasGroup->transform()->SetLocalScale({0.95f, 0.95f, 1});
  canvasGroup->gameObject()->SetActive(false);
}

void PanelBase::Open() {
  if (ADSDK::Ins) ADSDK::Ins->HideBanner();
  // A second tap on an open panel ends here and does not start the exchange with the home again.
  if (isOpen) return;
  isOpen = true;
  PlayManager* state = PlayManager::Instance();
  if (state) state->panelBase = this;
  PlayEffect(SoundList::sound_common_btn_in);
  // Open does not activate the panel itself. The home does so once it has faded out, so without a
  // registered home the panel does not appear.
  if (CtrHome* home = state ? state->currentBase.Get() : nullptr) home->SetHomeUI(false, canvasGroup.Get(), 0.25f);
}

void PanelBase::Close() {
  // This check comes before the banner is shown, so closing a panel that is not open does not
  // bring the banner back.
  if (!isOpen) return;
  if (ADSDK::Ins) ADSDK::Ins->ShowBanner();
  isOpen = false;
  PlayManager* state = PlayManager::Instance();
  if (state) state->panelBase.Reset();
  PlayEffect(SoundList::sound_common_btn_close);
  if (CtrHome* home = state ? state->currentBase.Get() : nullptr) home->SetHomeUI(true, canvasGroup.Get(), 0.25f);
}

// ---- PanelStart -----------------------------------------------------------------------------

void PanelStart::SetPanelStart() {
  // A damaged pair is refused whole before anything of it is offered.
  auto [turn, score] = GameData::ReadSavedGame();
  // The resume is paid by a video: where none can be shown a new game starts, and the saved
  // game is kept as it is for a visit where one can.
  if (turn < 50 || !ADManager::CanShowVideo()) {
    Click_Play();
    return;
  }
  if (replayLight) {
    // Pulses without end. Close stops it, and a new showing restarts it from full alpha.
    KillTweensOf(replayLight.Get());
    replayLight->color.a = 1;
    DOFade(replayLight.Get(), 0, 0.5f).SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo);
  }
  // Stored at once: every showing of the offer halves it again, so it cannot be kept forever.
  score /= 2;
  // Halving rounds down, and the stored half is what the next visit reads. A saved turn of 120 is
  // offered as 60, then as 30; on the visit after that 30 is below 50 and a new game starts
  // without an offer.
  turn /= 2;
  GameData::SetSave_Turn(turn);
  GameData::SetSave_Score(score);
  if (textTurnScore)
    // The words smaller than the figures, and still large enough to read.
    textTurnScore->text = "<size=40>回合</size> " + std::to_string(turn) + "  <size=40>分数</size> " +
                          Utility::ChangeThousandsSeparator(score);
  // isClick is one lock for the resume and close buttons; each new offer releases it.
  isClick = false;
  gameObject()->SetActive(true);
  if (canvasGroup) {
    KillTweensOf(canvasGroup.Get());
    KillTweensOf(canvasGroup->transform());
    canvasGroup->blocksRaycasts = true;
    DOScale(canvasGroup->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
    DOFade(canvasGroup.Get(), 1, 0.2f).SetEase(Ease::OutCubic);
  }
  // Calls the one-argument form, so the home stays in view behind the offer.
  if (CtrHome* home = CtrHome::instance()) home->SetHomeUI(false);
}

void PanelStart::Click_Play() { LoadPlay(); }

void PanelStart::Click_Replay() {
  // While a video is pending, further taps on resume or close are ignored. A failure releases the
  // lock so the player can try again; a success leaves it set, since the scene is about to change.
  if (isClick) return;
  isClick = true;
  // The answer arrives later, and the panel may be destroyed by then, so the callbacks hold a Ref
  // and check it.
  Ref<PanelStart> self = this;
  ADManager::Instance()->ShowRewardedVideo(
      [self] {
        if (self) self->RePlay();
      },
      [self](const std::string& message) {
        if (self) self->isClick = false;
        Log("result:" + message + " ");
      });
}

void PanelStart::RePlay() {
  if (PlayManager* state = PlayManager::Instance()) state->isSaveGameStart = true;
  Click_Play();
}

void PanelStart::Close() {
  // The lock stays set through the 0.2 s fade, so a tap on resume cannot start a video from a
  // panel that is closing. The completion releases it.
  if (isClick) return;
  isClick = true;
  PlayEffect(SoundList::sound_common_btn_close);
  if (replayLight.Get()) KillTweensOf(replayLight.Get());
  if (canvasGroup) {
    KillTweensOf(canvasGroup.Get());
    canvasGroup->blocksRaycasts = false;
    Ref<PanelStart> self = this;
    DOFade(canvasGroup.Get(), 0, 0.2f).SetEase(Ease::OutCubic).OnComplete([self] {
      if (!self) return;
      // Leaves the panel unlocked, inactive and at scale 0.9, the same resting size that UIReset
      // sets.
      self->isClick = false;
      self->gameObject()->SetActive(false);
      self->transform()->SetLocalScale({0.9f, 0.9f, 1});
    });
  }
  if (CtrHome* home = CtrHome::instance()) home->SetHomeUI(true);
}

// Hides the panel at once, without a tween, for the setup in CtrHome::SetData.
void PanelStart::UIReset() {
  if (canvasGroup) canvasGroup->alpha = 0;
  transform()->SetLocalScale({0.9f, 0.9f, 1});
  gameObject()->SetActive(false);
}

}  // namespace mg::brickball
