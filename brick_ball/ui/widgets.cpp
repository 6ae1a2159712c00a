/*
 * Supplies the small behaviours the game's screens share: buttons that shrink under a finger, the
 * vibration switch, simple popups, spinners and a card that fits itself under the wallet bar. Most
 * of the motion is done by tweens, and where a control can be used again mid-motion the old tween
 * is killed before a new one starts. Press, switch and loading tweens use SetUpdate(true), so they
 * still move while the time scale is 0.
 */
#include "brick_ball/ui/widgets.h"

#include <algorithm>

#include "brick_ball/brick_ball_data.h"
#include "runtime/art/palette.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"
#include "runtime/ui_controls/button.h"

namespace mg::brickball {

void ButtonBase::Awake() {
  // With isOtherTarget set, the first child is scaled and this object keeps its size; with no
  // child it falls back to itself.
  target = isOtherTarget && transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
}

void ButtonBase::OnPointerDown(PointerEventData&) {
  if (!target) return;
  KillTweensOf(target.Get());
  DOScale(target.Get(), 0.95f, 0.1f).SetEase(Ease::OutCubic).SetUpdate(true);
}

void ButtonBase::OnPointerUp(PointerEventData&) {
  if (!target) return;
  // A quick tap releases before the 0.1 s shrink ends; the two tweens would otherwise pull the
  // scale in different directions.
  KillTweensOf(target.Get());
  DOScale(target.Get(), 1.0f, 0.4f).SetEase(Ease::OutElastic).SetUpdate(true);
}

void Switch::Start() { SetSwitch(); }

void Switch::SetSwitch() {
  bool off = GameData::HapticOff();
  if (icon) icon->sprite = spriteIcon[off ? 0 : 1];
  // The colours and knob travel of the collection's other switches, so the three switches of
  // the pause card read alike.
  if (imageHandle) {
    KillTweensOf(imageHandle.Get());
    DOColor(imageHandle.Get(), Color::White(), 0.15f).SetEase(Ease::OutCubic).SetUpdate(true);
  }
  if (imageBg) {
    KillTweensOf(imageBg.Get());
    DOColor(imageBg.Get(), off ? palette::kDisabled : palette::kSuccess, 0.15f).SetEase(Ease::OutCubic).SetUpdate(true);
  }
  if (stwitchButton) {
    KillTweensOf(stwitchButton.Get());
    // The knob goes to -55 for off and 55 for on.
    DOLocalMoveX(stwitchButton.Get(), off ? -kSwitchKnobTravel : kSwitchKnobTravel, 0.2f).SetUpdate(true);
  }
}

void Switch::Click() {
  // The stored setting is flipped first, because SetSwitch reads it back to choose the icon,
  // colour and knob side.
  GameData::SetHapticOff(!GameData::HapticOff());
  SetSwitch();
}

void PopupBase::Open() {
  gameObject()->SetActive(true);
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    DOFade(canvasGroup.Get(), 1, 0.15f);
  }
  if (popup) {
    popup->SetLocalScale({0.8f, 0.8f, 1});
    DOScale(popup.Get(), 1.0f, 0.15f).SetEase(Ease::OutCubic);
  }
}

void PopupBase::Close() { Destroy(gameObject()); }

void PopupExit::Click_Okay() {
  // Further taps must not load the lobby a second time.
  if (isQuit) return;
  isQuit = true;
  Log("Quit");
  SceneManager::LoadScene("Lobby");
}

void RotateObject::OnEnable() {
  KillTweensOf(transform());
  // Each enabling starts again from angle 0, so a turn cut short earlier leaves no offset.
  transform()->SetLocalRotation(0);
  DOLocalRotate(transform(), isRight ? -360.0f : 360.0f, time).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
}

void ShowLoading(CanvasGroup* group, RectTransform* spinner, bool value) {
  if (!group) return;
  // Also drops a pending hide, whose completion would deactivate a group that is being shown
  // again.
  KillTweensOf(group);
  if (value) {
    group->gameObject()->SetActive(true);
    if (spinner) {
      KillTweensOf(spinner);
      DOLocalRotate(spinner, -360.0f, 1).SetRelative().SetEase(Ease::Linear).SetLoops(-1).SetUpdate(true);
    }
    DOFade(group, 1, 0.25f).SetEase(Ease::OutSine).SetUpdate(true);
    return;
  }
  DOFade(group, 0, 0.15f).SetEase(Ease::OutSine).SetUpdate(true).OnComplete([group, spinner] {
    // The spinner's tween loops without end, so it has to be stopped here; it runs until the fade
    // is over so that it does not freeze in view.
    if (spinner) KillTweensOf(spinner);
    group->gameObject()->SetActive(false);
  });
}

void AddPressFeedback(Button* button) {
  if (button) button->gameObject()->AddComponent<ButtonBase>();
}

// Fits the card as soon as it is enabled, without waiting for the first frame's update.
void FitBelowTopBar::OnEnable() { Update(); }

void FitBelowTopBar::Update() {
  auto* card = GetRectTransform(this);
  auto* area = card ? GetRectTransform(card->parent()) : nullptr;
  if (!area) return;
  float height = area->rect().height;
  float cardHeight = card->sizeDelta().y;
  float room = height - reservedTop - 2 * margin;
  // A size of zero or less gives no usable scale, so the card is left as it is until a later
  // frame.
  if (cardHeight <= 0 || room <= 0) return;
  // The card is only ever shrunk. With an area 1232 high, 200 reserved and a margin of 20, the
  // room is 1232 - 200 - 40 = 992, so a 1240-high card gets 992 / 1240 = 0.8.
  float scale = std::min(1.0f, room / cardHeight);
  card->SetLocalScale({scale, scale, 1});
  // Centred between the bar's bottom edge and the screen's.
  card->SetAnchoredPosition({card->anchoredPosition().x, -reservedTop / 2});
}

void LoadingAnim::SetLoading(bool value) { ShowLoading(canvasGroupLoading.Get(), loading.Get(), value); }

}  // namespace mg::brickball
