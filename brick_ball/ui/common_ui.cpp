/*
 * Drives the overlay that shows the wallet, flying rewards, toasts, the fade curtain and the
 * loading indicator. A reward is booked in GameData first; GetItemObject then sends pooled icons
 * to the bar and, 0.8 s later, has CoinGem count its label up to the balance already stored. That
 * order matters, because the count works backwards from the stored balance. The toast and the
 * curtain each have one object to animate, so a new request first stops what is still running on
 * it.
 */
#include "brick_ball/ui/common_ui.h"

#include <algorithm>
#include <cmath>

#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::brickball {

// ---- CommonUI -------------------------------------------------------------------------------

void CommonUI::Awake() {
  if (toast) toast->SetAnchoredPosition({toast->anchoredPosition().x, kToastHiddenY});
  if (canvasGroupLoading) canvasGroupLoading->alpha = 0;
  PlayManager* state = PlayManager::Exists() ? PlayManager::Instance() : nullptr;
  // The curtain is opaque from Awake on, so that the FadeIn begun in Start has a covered screen to
  // open.
  if (state && state->isFade && fade) {
    fade->gameObject()->SetActive(true);
    fade->color.a = 1;
  }
}

void CommonUI::Start() {
  PlayManager* state = PlayManager::Exists() ? PlayManager::Instance() : nullptr;
  if (state && state->isFade) FadeIn(0.25f);
}

void CommonUI::SetToast(const std::string& info, float time) {
  if (!toast || !textToast) return;
  // A toast still on show is cut short. Its timer must stop or it would take the new text down
  // early, and the line goes back below the edge so that the new message visibly rises.
  if (toastShowing_) {
    StopCoroutine(toastRoutine_);
    KillTweensOf(toast.Get());
    toast->SetAnchoredPosition({toast->anchoredPosition().x, kToastHiddenY});
  }
  toastShowing_ = true;
  textToast->text = info;
  // The moves and the wait in ToastCo both run on unscaled time, so a toast still comes and goes
  // while the game's time scale is zero.
  DOAnchorPosY(toast.Get(), kToastShownY, 0.2f).SetEase(Ease::OutBack).SetUpdate(true);
  toastRoutine_ = StartCoroutine(ToastCo(time));
}

Routine CommonUI::ToastCo(float time) {
  // The wait starts together with the rise, so a toast of 1.5 s spends 0.2 s of that moving up and
  // then takes another 0.25 s to leave.
  co_await WaitForSecondsRealtime{time};
  toastShowing_ = false;
  DOAnchorPosY(toast.Get(), kToastHiddenY, 0.25f).SetEase(Ease::OutCubic).SetUpdate(true);
}

void CommonUI::Loading(bool value) { ShowLoading(canvasGroupLoading.Get(), loading.Get(), value); }

void CommonUI::FadeOut(float time) {
  if (!fade) return;
  // FadeIn leaves the curtain inactive, so it is switched on first. Killing a FadeIn in progress
  // also drops its completion, which would otherwise switch the curtain off in the middle of the
  // fade.
  fade->gameObject()->SetActive(true);
  KillTweensOf(fade.Get());
  DOFade(fade.Get(), 1, time).SetEase(Ease::OutCubic);
}

void CommonUI::FadeIn(float time) {
  if (!fade) return;
  KillTweensOf(fade.Get());
  UiImage* curtain = fade.Get();
  // Fading alone is not enough: the curtain is a raycast target and would go on taking touches
  // while transparent, so it is deactivated at the end.
  DOFade(fade.Get(), 0, time).SetEase(Ease::OutCubic).OnComplete([curtain] { curtain->gameObject()->SetActive(false); });
}

void CommonUI::UIReset() {
  if (_CoinGem) {
    _CoinGem->SetCoin();
    _CoinGem->SetGem();
  }
}

CommonUI* SharedOverlay() {
  PlayManager* state = PlayManager::Instance();
  return state ? state->commonUI.Get() : nullptr;
}

void ShowToast(const std::string& text) {
  if (CommonUI* overlay = SharedOverlay()) overlay->SetToast(text, 1.5f);
}

// ---- CoinGem --------------------------------------------------------------------------------

void CoinGem::Hide() { gameObject()->SetActive(false); }
void CoinGem::Show() {
  gameObject()->SetActive(true);
  SetCoin();
  SetGem();
}

namespace {

// A counter never shows a balance below zero (a damaged store can hold one).
std::string Counter(long long n) {
  // The clamp comes before the narrowing to int, so a balance of 3,000,000,000 shows as
  // 2,147,483,647 instead of wrapping, and -5 shows as 0.
  return Utility::ChangeThousandsSeparator(static_cast<int>(std::clamp(n, 0LL, 2147483647LL)));
}

}  // namespace

void CoinGem::SetCoin() {
  if (textCoin) textCoin->text = Counter(GameData::Coin());
}

void CoinGem::SetGem() {
  if (textGem) textGem->text = Counter(GameData::Gem());
}

// A hidden bar starts no count. Nothing is lost, as Show writes the current balance when the bar
// returns.
void CoinGem::SetCoin(int value) {
  if (gameObject()->activeInHierarchy()) StartCoroutine(CountUp(textCoin, value, true));
}

void CoinGem::SetGem(int value) {
  if (gameObject()->activeInHierarchy()) StartCoroutine(CountUp(textGem, value, false));
}

// Expects `value` to be part of the balance already. With a balance of 1500 and a value of 100 the
// label runs from 1400 over 1450 at 0.25 s to 1500 at 0.5 s. The balance is read once, so a change
// during the count is not picked up by it.
Routine CoinGem::CountUp(Ref<Text> label, int value, bool coin) {
  if (!label) co_return;
  bool& anim = coin ? isCoinAnim : isGemAnim;
  anim = true;
  long long balance = coin ? GameData::Coin() : GameData::Gem();
  double from = static_cast<double>(balance - value), to = static_cast<double>(balance);
  float elapsed = 0;
  while (elapsed < 0.5f) {
    double shown = from + (to - from) * (elapsed / 0.5f);
    label->text = Counter(std::llround(shown));
    co_await WaitForNextFrame{};
    // The label can be destroyed during the wait, so it is checked again after each frame.
    if (!label) co_return;
    elapsed += Time::deltaTime();
  }
  // Grouped like every other counter, so the last step does not jump from "1,499" to "1500".
  label->text = Counter(balance);
  anim = false;
}

void CoinGem::SetSmallSize() { Resize(0.5f, 0.9f, 0.25f, Ease::OutCubic); }
void CoinGem::SetLargeSize() { Resize(1, 1, 0.2f, Ease::InOutCubic); }

void CoinGem::Resize(float alpha, float scale, float scaleTime, Ease scaleEase) {
  // Switching quickly between small and large would leave two tweens pulling at the same scale and
  // alpha, so the earlier ones are stopped. A bar without a CanvasGroup changes its size only.
  KillTweensOf(transform());
  if (auto* group = GetComponent<CanvasGroup>()) {
    KillTweensOf(group);
    DOFade(group, alpha, 0.25f).SetEase(Ease::OutCubic);
  }
  DOScale(transform(), scale, scaleTime).SetEase(scaleEase);
}

// ---- Flying rewards -------------------------------------------------------------------------

Vec2 GetItem::LocalPoint(const Transform* from) const {
  // Converts through world space, measured from the coin flight. A missing source gives the centre
  // as start point.
  if (!from || !_itemCoin) return {0, 0};
  Vec3 local = _itemCoin->transform()->InverseTransformPoint(from->position());
  return {local.x, local.y};
}

void GetItem::GetCoin(int value, Vec2 firstPos) {
  // The balance is raised before the flight starts, so the reward is kept even if the animation is
  // cut off; the label catches up with the count-up.
  GameData::AddCoin(value);
  if (_itemCoin) _itemCoin->GetItem(value, firstPos);
}

void GetItem::GetGem(int value, Vec2 firstPos) {
  GameData::AddGem(value);
  if (PlayManager* state = PlayManager::Instance())
    if (CommonUI* ui = state->commonUI.Get(); ui && ui->_CoinGem) ui->_CoinGem->SetGem();
  if (_itemGem) _itemGem->GetItem(value, firstPos);
}

void GetItemObject::GetItem(int value, Vec2 firstPos) {
  // `value` reaches the flight only as a number of icons chosen by the rules; the real amount goes
  // to the count-up below.
  count = rules::FlyingItemCount(value);
  first = firstPos;
  // The bar lives in another part of the overlay: its icon's place, seen from here.
  if (target) {
    Vec3 local = transform()->InverseTransformPoint(target->position());
    last = {local.x, local.y};
  }
  bool gem = itemGetType == ItemGetType::Gem;
  PlayEffect(gem ? SoundList::sound_common_sfx_gem : SoundList::sound_common_sfx_coin);
  for (int i = 0; i < count; ++i) StartCoroutine(Fly());
  // The delay falls among the arrivals, which lie between 0.65 and 0.95 s, so the number starts to
  // climb as icons reach the bar. The counter is held by Ref, as the bar may be gone by then.
  DOVirtual::DelayedCall(this, 0.8f, [counter = bar, gem, value] {
    if (!counter) return;
    if (gem)
      counter->SetGem(value);
    else
      counter->SetCoin(value);
  });
}

Routine GetItemObject::Fly() {
  // One random delay is used twice, before the spawn and again before the departure, which spreads
  // the icons out. An icon arrives at 2t + 0.65 s: 0.65 s for t = 0 and 0.95 s for t = 0.15.
  float t = Random::Range(0.0f, 0.15f);
  co_await WaitForSeconds{t};
  GameObject* spawned = PoolManager::Spawn(pItem, {0, 0, 0});
  if (!spawned) co_return;
  auto* placed = dynamic_cast<RectTransform*>(spawned->transform());
  spawned->transform()->SetParent(transform(), false);
  if (!placed) co_return;
  placed->SetAnchoredPosition(first);
  placed->SetLocalScale({1, 1, 1});
  // The square root spreads the icons evenly over a disc of radius 90; a plain random radius would
  // crowd them in the centre. A draw of 0.25 gives radius 45, so a quarter of the icons land
  // within half the radius.
  float angle = Random::Range(0.0f, 6.2831853f), radius = std::sqrt(Random::value()) * 0.9f * 100;
  DOAnchorPos(placed, first + Vec2{std::cos(angle) * radius, std::sin(angle) * radius}, 0.2f).SetEase(Ease::OutSine);
  // Held by handle across the wait: a scene change may take the item meanwhile.
  Ref<RectTransform> rt = placed;
  co_await WaitForSeconds{t + 0.15f};
  if (!rt) co_return;
  DOAnchorPos(rt.Get(), last, 0.5f).SetEase(Ease::InCubic);
  // The delay equals the length of the last move, so the icon goes back to the pool as it arrives.
  PoolManager::Despawn(rt->gameObject(), 0.5f);
  co_await WaitForSeconds{0.25f};
}

}  // namespace mg::brickball
