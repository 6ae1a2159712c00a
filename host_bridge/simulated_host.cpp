/*
 * Plays the host's part with cards drawn by the engine itself. MakeCard builds a screen on its own
 * canvas, and its buttons or its countdown give the answer; requests that need no screen go
 * through Later, which uses an invisible HostCard with no time left. Video, link, share, side bar
 * and payment requests answer through the structs they were given, while recording and review call
 * ADSDK::Ins. A card outlives the call that made it, so its closures own their answers and hold
 * the card by Ref.
 */
#include "host_bridge/simulated_host.h"

#include <cmath>

#include "host_bridge/adsdk.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace {

// The host's own screens: a card over everything, living across scene loads until answered.
class HostCard : public Component {
 public:
  // Must be set for Update to do anything; cards answered by buttons alone leave it empty.
  std::function<void()> onTimeUp;  // empty: no countdown
  float secondsLeft = 0;
  Text* countdown = nullptr;
  std::string countdownFormat;

  void Update() override {
    if (!onTimeUp) return;
    // Unscaled time keeps the card counting while the game has its time scale at 0.
    secondsLeft -= Time::unscaledDeltaTime();
    // Rounded up, so the number shown is the second still running: 2.1 left shows 3, 0.4 shows 1.
    // The clamp keeps an overshoot below zero from being displayed.
    if (countdown) countdown->text = countdownFormat + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
    if (secondsLeft > 0) return;
    // Taken out of the member and cleared before it runs, so a further Update of this card returns
    // at the first test and the answer is given once.
    auto done = std::move(onTimeUp);
    onTimeUp = nullptr;
    Destroy(gameObject());
    done();
  }
};

RectTransform* Rect(GameObject* obj) { return static_cast<RectTransform*>(obj->transform()); }

Text* AddText(Transform* parent, const std::string& name, const std::string& s, Vec2 pos, int size) {
  GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
  Rect(obj)->SetSizeDelta({900, 160});
  Rect(obj)->SetAnchoredPosition(pos);
  auto* text = obj->AddComponent<Text>();
  text->text = s;
  text->fontSize = size;
  text->color = Color::White();
  text->alignment = TextAnchor::MiddleCenter;
  // The label must not catch touches, or it would block the button lying under it.
  text->raycastTarget = false;
  return text;
}

Button* AddButton(Transform* parent, const std::string& name, const std::string& label, Vec2 pos, Color color,
                  std::function<void()> onClick) {
  GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
  Rect(obj)->SetSizeDelta({380, 140});
  Rect(obj)->SetAnchoredPosition(pos);
  auto* image = obj->AddComponent<UiImage>();
  image->color = color;
  // AddText makes a 900 by 160 box; it is cut to the button's own size so that the label does not
  // reach past it.
  AddText(obj->transform(), "Text", label, {0, 0}, 52)->rectTransform()->SetSizeDelta({380, 140});
  auto* button = obj->AddComponent<Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

HostCard* MakeCard(const std::string& name, const std::string& title) {
  // The shade sits on the canvas object itself, so the title and whatever callers add as children
  // appear over it. The returned HostCard has no countdown until the caller sets onTimeUp.
  Engine::BuildScope scope;
  Canvas* canvas = CreateCanvas({.name = name, .sortingOrder = SimulatedHost::kCardSortingOrder});
  DontDestroyOnLoad(canvas->gameObject());
  auto* shade = canvas->gameObject()->AddComponent<UiImage>();
  shade->color = Color{0.08f, 0.1f, 0.16f, 0.94f};  // also takes every touch meant for the game
  AddText(canvas->transform(), "Title", title, {0, 300}, 72);
  return canvas->gameObject()->AddComponent<HostCard>();
}

// Answers a request on the next frame, as a real host would, and not after the bridge is gone.
void Later(std::function<void()> answer) {
  GameObject* obj = GameObject::Create("HostAnswer");
  DontDestroyOnLoad(obj);
  auto* card = obj->AddComponent<HostCard>();
  // secondsLeft stays 0, so the first Update finds no time left, destroys the object and runs the
  // answer.
  card->onTimeUp = std::move(answer);
}

}  // namespace

void SimulatedHost::ShowRewardedVideo(RewardedVideoAnswers answers) {
  HostCard* card = MakeCard("HostVideoCard", "广告播放中");
  // The countdown, the close button and the shown call below all use the same answers, so they
  // share ownership; whichever closure goes last frees them.
  auto shared = std::make_shared<RewardedVideoAnswers>(std::move(answers));
  card->countdownFormat = "剩余 ";
  card->countdown = AddText(card->transform(), "countdown", "", {0, 120}, 60);
  card->secondsLeft = kVideoSeconds;
  card->onTimeUp = [shared] {
    if (shared->closed) shared->closed(true);
  };
  Ref<HostCard> ref = card;
  AddButton(card->transform(), "closeVideoBtn", "关闭", {0, -300}, Color::Rgb(0x8a8f99), [ref, shared] {
    if (!ref) return;
    // Stops the countdown before the card goes; otherwise an Update still to come could report the
    // video as finished after it was closed early.
    ref->onTimeUp = nullptr;
    Destroy(ref->gameObject());
    if (shared->closed) shared->closed(false);
  });
  // Called last, when the card with its countdown and button is complete.
  if (shared->shown) shared->shown();
}

void SimulatedHost::ShareLink(const std::string&, const std::string&, LinkShareAnswers answers) {
  // Just the success callback is copied, as this host never fails a share.
  Later([shared = answers.shared] {
    if (shared) shared();
  });
}

void SimulatedHost::StartRecording() {
  Later([] {
    // Ins is read when the answer runs, not when recording was requested, so a bridge destroyed in
    // between is noticed.
    if (ADSDK::Ins) ADSDK::Ins->StartCallback();
  });
}

void SimulatedHost::StopRecording() {
  // Answers within the call, unlike StartRecording. The status test means a stop without a running
  // recording reports nothing, and so does a second stop, since SuccessCallback has moved the
  // status to Share.
  if (ADSDK::Ins && ADSDK::Ins->ShowVideoStatus == DYVideoStatus::Videoing)
    ADSDK::Ins->SuccessCallback("simulated://recording.mp4");
}

void SimulatedHost::ShareVideo(VideoShareAnswers answers) {
  Later([shared = answers.shared] {
    if (shared) shared();
  });
}

void SimulatedHost::CheckSideBarScene(SideBarCheckAnswers answers) {
  // The whole struct is copied because two callbacks follow each other: the result first, then
  // complete.
  Later([answers] {
    if (answers.answered) answers.answered(true);
    if (answers.complete) answers.complete();
  });
}

void SimulatedHost::NavigateToSideBar(SideBarEntryAnswers answers) {
  Later([answers] {
    if (answers.success) answers.success();
    if (answers.complete) answers.complete();
  });
}

void SimulatedHost::NavigateToMiniProgram(const std::string& appId) {
  HostCard* card = MakeCard("HostMiniProgramCard", "即将打开小程序");
  AddText(card->transform(), "appId", appId, {0, 120}, 44);
  Ref<HostCard> ref = card;
  AddButton(card->transform(), "backToGameBtn", "返回游戏", {0, -200}, Color::Rgb(0x4da3ff), [ref] {
    // The bridge passed no callbacks for this request, so leaving the card reports nothing.
    if (ref) Destroy(ref->gameObject());
  });
}

void SimulatedHost::OpenReview() {
  HostCard* card = MakeCard("HostReviewCard", "给我们一个好评吧");
  Ref<HostCard> ref = card;
  AddButton(card->transform(), "confirmReviewBtn", "去评价", {0, -150}, Color::Rgb(0x43c463), [ref] {
    if (ref) Destroy(ref->gameObject());
    // This reaches the action stored by WXTOComment and ends the offer.
    if (ADSDK::Ins) ADSDK::Ins->WXCommentSuccessCallBack();
  });
  AddButton(card->transform(), "cancelReviewBtn", "以后再说", {0, -330}, Color::Rgb(0x8a8f99), [ref] {
    // Declining just removes the card. The bridge is not called, so the stored comment key is
    // unchanged and IsWxCommont keeps its value.
    if (ref) Destroy(ref->gameObject());
  });
}

void SimulatedHost::Purchase(const std::string&, const std::string& description, PurchaseAnswers answers) {
  HostCard* card = MakeCard("HostPurchaseCard", "确认支付");
  AddText(card->transform(), "description", description, {0, 120}, 52);
  // Paying and cancelling are separate closures over one set of answers. Each tests the card
  // first, so a press after the card is gone neither pays nor cancels.
  auto shared = std::make_shared<PurchaseAnswers>(std::move(answers));
  Ref<HostCard> ref = card;
  AddButton(card->transform(), "payBtn", "支付", {0, -150}, Color::Rgb(0x43c463), [ref, shared] {
    if (!ref) return;
    Destroy(ref->gameObject());
    if (shared->paid) shared->paid();
  });
  AddButton(card->transform(), "cancelPayBtn", "取消", {0, -330}, Color::Rgb(0x8a8f99), [ref, shared] {
    if (!ref) return;
    Destroy(ref->gameObject());
    if (shared->failed) shared->failed("已取消支付");
  });
}

}  // namespace mg
