#include "lobby/first_play_tip.h"

#include <algorithm>
#include <cmath>

#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input/input.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace mg {
namespace {

// Over the game's own screens, under the popups (which a tip never hides).
constexpr int kTipSortingOrder = 900;
// The card is as wide as the canvas less this margin: 960 on the 1080 of a portrait canvas, and
// wider where a wide window widens the canvas, so a line that fits at 9:16 fits there too (a
// text drawn a few pixels high there takes a little more room).
constexpr float kCardMargin = 120;
constexpr float kCardHeight = 250;
constexpr float kArrowSize = 110;
constexpr Color kCardColor = Color::Rgb(0x1d2a3a, 0.9f);
constexpr Color kEdgeColor = Color::Rgb(0xffffff, 0.55f);

Vec2 ArrowDirection(Icon icon) {
  switch (icon) {
    case Icon::ArrowLeft: return {-1, 0};
    case Icon::ArrowRight: return {1, 0};
    case Icon::ArrowUp: return {0, 1};
    default: return {0, -1};
  }
}

}  // namespace

void FirstPlayTip::Update() {
  const float dt = Time::unscaledDeltaTime();
  age_ += dt;
  // A key counts as a press: box pushing and falling blocks are played by arrow keys too.
  const bool pressed = Input::GetMouseButtonDown(0) || Input::anyKeyDown();
  if (fadeFrom_ < 0 && (age_ >= kShownSeconds || pressed)) fadeFrom_ = age_;
  if (RectTransform* a = arrow.Get()) {
    // Slides out in its direction and back, once a second: the gesture the text names.
    const float swing = 30 * (0.5f - 0.5f * std::cos(age_ * 6.2831853f));
    const Vec2 d = ArrowDirection(arrowIcon);
    a->SetAnchoredPosition(Vec2{90, 0} + d * swing);
  }
  if (fadeFrom_ < 0) return;
  const float t = std::clamp((age_ - fadeFrom_) / kFadeSeconds, 0.0f, 1.0f);
  if (CanvasGroup* g = group.Get()) g->alpha = 1 - t;
  if (t >= 1) Destroy(gameObject());
}

FirstPlayTip* ShowFirstPlayTip(const std::string& key, const std::string& text, std::optional<Icon> arrow, float height) {
  PrefStore& prefs = Engine::Current().prefs();
  if (prefs.GetInt(key, 0, PrefRange{0, 1}) != 0) return nullptr;
  prefs.SetInt(key, 1);
  Log("tip shown: " + key);

  Canvas* canvas = CreateCanvas({.name = "FirstPlayTipCanvas", .sortingOrder = kTipSortingOrder});
  GameObject* root = canvas->gameObject();
  auto* tip = root->AddComponent<FirstPlayTip>();
  auto* group = root->AddComponent<CanvasGroup>();
  // Never in the way: presses pass through to the game under the card.
  group->blocksRaycasts = false;
  group->interactable = false;
  tip->group = group;

  // A light rim keeps the card apart from the dark boards it often lies on.
  const auto across = [height](float inset) {
    return ui::RectDef{.anchorMin = {0, height}, .anchorMax = {1, height}, .size = {-kCardMargin - inset, kCardHeight - inset}};
  };
  ui::MakeImage(canvas->transform(), "tipEdge",
                {.rect = across(-10),
                 .sprite = ui::RoundedSprite(kEdgeColor), .color = Color::White(), .type = UiImage::Type::Sliced});
  RectTransform* card = ui::MakeImage(canvas->transform(), "tipCard",
                                      {.rect = across(0),
                                       .sprite = ui::RoundedSprite(kCardColor), .color = Color::White(),
                                       .type = UiImage::Type::Sliced})
                            ->rectTransform();
  const float textLeft = arrow ? 190.0f : 50.0f;
  Text* label = ui::MakeText(card, "tipText",
                             {.rect = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pos = {(textLeft - 50) / 2, 0},
                                       .size = {-(textLeft + 50), -50}},
                              .text = text, .fontSize = 42, .color = palette::kTextLight});
  label->raycastTarget = false;
  if (arrow) {
    tip->arrowIcon = *arrow;
    tip->arrow = ui::MakeImage(card, "tipArrow",
                               {.rect = {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pos = {90, 0}, .size = {kArrowSize, kArrowSize}},
                                .sprite = ui::IconSprite(*arrow, palette::kCoinGold)})
                     ->rectTransform();
  }
  return tip;
}

}  // namespace mg
