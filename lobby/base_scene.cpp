/*
 * Opens popups over a dark backdrop and tracks them in stack_, newest last. OpenPopupOf may ask
 * for an ad and then starts OpenPopupAsync, which builds both objects a frame later and pushes
 * them as one entry. Closing goes through Remove, which drops the entry at once while its backdrop
 * fades out. Entries hold Refs, as popups and backdrops can be destroyed from elsewhere.
 */
#include "lobby/base_scene.h"

#include "host_bridge/adsdk.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace mg {
namespace {

constexpr float kBackdropAlpha = 0.859375f;
constexpr float kBackdropFade = 0.2f;
constexpr int kInterstitialFrom = 80;  // of 0..99: about one popup in five

// Popups keep their own time: a game may pause its world (time scale 0) under a message.
Tween FadeImage(UiImage* image, float to, float duration) {
  return DOFloat(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, to, duration)
      .SetUpdate(true);
}

}  // namespace

void BaseScene::OpenPopupOf(const std::string& popupName, std::function<void(GameObject*)> onOpened, bool) {
  if (Random::Range(0, 100) >= kInterstitialFrom && ADSDK::Ins) ADSDK::Ins->ShowInterstitial();
  if (!StartCoroutine(OpenPopupAsync(popupName, std::move(onOpened))))
    LogError("popup: the scene cannot open \"" + popupName + "\" while it is inactive");
}

// The name is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
Routine BaseScene::OpenPopupAsync(std::string popupName, std::function<void(GameObject*)> onOpened) {
  // The template "loads" over the next frame, as a real resource load would.
  co_await WaitForNextFrame{};
  if (!canvas) {
    LogError("popup: no canvas to open \"" + popupName + "\" on");
    co_return;
  }
  if (!Engine::Current().HasTemplate(popupName)) {
    LogError("popup: no popup template at \"" + popupName + "\"");
    co_return;
  }
  GameObject* popupObj = Resources::Instantiate(popupName, canvas->transform());
  if (!popupObj) co_return;
  Popup* popup = popupObj->GetComponentInChildren<Popup>(true);
  if (!popup) {
    // Without a popup component nothing could ever close it, nor the shade behind it.
    LogError("popup: the template \"" + popupName + "\" has no popup component");
    Destroy(popupObj);
    co_return;
  }
  GameObject* backdrop = GameObject::CreateWith<RectTransform>("Panel", canvas->transform());
  static_cast<RectTransform*>(backdrop->transform())->Stretch();
  // Taking the popup's index pushes the popup up by one: with the popup at 3, the backdrop gets 3
  // and the popup moves to 4, so it is drawn on top.
  backdrop->transform()->SetSiblingIndex(popupObj->transform()->GetSiblingIndex());  // just below the popup
  auto* image = backdrop->AddComponent<UiImage>();
  image->color = Color{0, 0, 0, 0};
  FadeImage(image, kBackdropAlpha, kBackdropFade);

  popup->parentScene = this;
  // parentScene is already set here, but the entry is not yet pushed: inside onOpened,
  // currentPopup still gives the popup below.
  if (onOpened) onOpened(popupObj);
  stack_.push_back({popup, backdrop});
}

void BaseScene::Remove(size_t index) {
  // Copied before the erase, which destroys the entry holding it.
  Ref<GameObject> backdrop = stack_[index].backdrop;
  stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
  if (!backdrop) return;
  auto* image = backdrop->GetComponent<UiImage>();
  image->raycastTarget = false;  // the screen below answers while the shade fades
  FadeImage(image, 0, kBackdropFade).OnComplete([backdrop] {
    if (backdrop) Destroy(backdrop.Get());
  });
}

void BaseScene::DropDeadEntries() {
  // Runs from the top down because Remove shifts the entries above i, which have been visited
  // already. The test before the decrement ends the loop at 0 without wrapping the unsigned index.
  for (size_t i = stack_.size(); i-- > 0;)
    if (!stack_[i].popup || stack_[i].popup->IsDestroyRequested()) Remove(i);
}

void BaseScene::ClosePopup() {
  // Dead entries go first, so the pop takes a popup that is still open rather than a leftover.
  DropDeadEntries();
  if (!stack_.empty()) Remove(stack_.size() - 1);
}

void BaseScene::ClosePopup(Popup* popup) {
  // A popup that is not in the stack leaves it unchanged.
  for (size_t i = stack_.size(); i-- > 0;)
    if (stack_[i].popup == popup) {
      Remove(i);
      return;
    }
}

void BaseScene::CloseCurrentPopup() {
  if (Popup* p = currentPopup()) p->Close();
}

int BaseScene::popupCount() const {
  int n = 0;
  for (const Entry& e : stack_)
    if (e.popup) ++n;
  return n;
}

Popup* BaseScene::currentPopup() const {
  // Skips entries whose popup is gone, so the result may lie below the top of stack_.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (it->popup) return it->popup.Get();
  return nullptr;
}

}  // namespace mg
