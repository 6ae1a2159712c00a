/*
 * Builds the overlay's canvas in code and connects the references that its components work with.
 * BuildCommonUI is registered as the builder of the template; it adds the components, then the
 * bar, the two flights, toast, curtain and loading indicator. The bar has to be built before the
 * flights are connected, because BuildBar fills in the icon positions they aim at.
 */
#include "brick_ball/ui/common_ui_builder.h"

#include "brick_ball/brick_ball_templates.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/widgets.h"
#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"

namespace mg::brickball {
namespace {

// Fills the bar and also records its icons in `rewards`, as the places the flights head for. The
// two halves mirror each other about the centre: the coin half spans -435 to -15 and the gem half
// 15 to 435, within a width of 900. In the coin half the icon covers -425 to -345 and the label
// follows directly, from -345 to -25.
CoinGem* BuildBar(Transform* root, GetItem* rewards) {
  RectTransform* bar = ui::MakeRect(root, "_CoinGem", ui::Anchored({0.5f, 1}, {0, -kCoinBarTop}, {900, kCoinBarHeight}));
  // CoinGem::Resize looks for this group to dim the bar; without it the bar would shrink but not
  // fade.
  bar->gameObject()->AddComponent<CanvasGroup>();
  auto* coinGem = bar->gameObject()->AddComponent<CoinGem>();
  for (int i = 0; i < 2; ++i) {
    bool coin = i == 0;
    float x = coin ? -225 : 225;
    ui::MakeImage(bar, coin ? "coinBg" : "gemBg",
                  {.rect = ui::At({x, 0}, {420, 100}), .sprite = ui::RoundedSprite(Color::White()),
                   .color = Color::Rgb(0x2f3e5c, 0.85f), .type = UiImage::Type::Sliced});
    UiImage* icon = ui::MakeImage(bar, coin ? "posCoin" : "posGem",
                                  {.rect = ui::At({x - 160, 0}, {80, 80}),
                                   .sprite = coin ? ui::CoinSprite() : ui::IconSprite(Icon::Gem)});
    Text* label = ui::MakeText(bar, coin ? "textCoin" : "textGem",
                               {.rect = ui::At({x + 40, 0}, {320, 90}), .text = "0", .fontSize = 46,
                                .color = palette::kTextLight, .alignment = TextAnchor::MiddleLeft,
                                .style = FontStyle::Bold});
    (coin ? coinGem->textCoin : coinGem->textGem) = label;
    auto* rt = static_cast<RectTransform*>(icon->transform());
    (coin ? rewards->posCoin : rewards->posGem) = rt;
  }
  return coinGem;
}

// The flight area fills its parent. Both flights share one parent and so one coordinate system,
// which is why a start point that GetItem::LocalPoint measures from the coin flight fits the gem
// flight too. The caller still has to set target and bar.
GetItemObject* BuildFlight(Transform* parent, const char* name, ItemGetType type, const char* prefab) {
  RectTransform* rt = ui::MakeRect(parent, name, ui::Fill());
  auto* flight = rt->gameObject()->AddComponent<GetItemObject>();
  flight->itemGetType = type;
  flight->pItem = prefab;
  return flight;
}

GameObject* BuildCommonUI(Transform* parent) {
  // Sorting order 100 puts the overlay above canvases of a lower order. Matching by width keeps
  // the 900 wide bar and toast at the same share of the screen width, however tall the screen is.
  Canvas* canvas = CreateCanvas({.name = "CommonUI", .sortingOrder = 100, .matchWidthOrHeight = 0}, parent);
  Transform* root = canvas->transform();
  auto* overlay = canvas->gameObject()->AddComponent<CommonUI>();

  RectTransform* rewardsRoot = ui::MakeRect(root, "_GetItem", ui::Fill());
  auto* rewards = rewardsRoot->gameObject()->AddComponent<GetItem>();
  overlay->_CoinGem = BuildBar(root, rewards);
  overlay->_GetItem = rewards;
  rewards->_itemCoin = BuildFlight(rewardsRoot, "_itemCoin", ItemGetType::Coin, kCoinItemTemplate);
  rewards->_itemGem = BuildFlight(rewardsRoot, "_itemGem", ItemGetType::Gem, kGemItemTemplate);
  // Target and bar are set once both flights and the bar exist. GetItemObject skips a target or
  // bar that is not set, so a flight left out here would neither reach its icon nor update the
  // count.
  for (GetItemObject* flight : {rewards->_itemCoin.Get(), rewards->_itemGem.Get()}) {
    bool coin = flight == rewards->_itemCoin;
    flight->target = coin ? rewards->posCoin : rewards->posGem;
    flight->bar = overlay->_CoinGem;
  }

  // Anchors and pivot all sit at the bottom centre, so y is the height of the toast's lower edge.
  // Hidden at -200 with a height of 130 its top is at -70, out of view; shown at 80 it covers 80
  // to 210.
  RectTransform* toast = ui::MakeRect(root, "toast", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, CommonUI::kToastHiddenY}, {900, 130}});
  ui::MakeImage(toast, "toastBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()),
                                   .color = Color::Rgb(0x2f3e5c, 0.92f), .type = UiImage::Type::Sliced});
  overlay->textToast = ui::MakeText(toast, "textToast", {.rect = ui::Fill(20), .text = "", .fontSize = 46,
                                                         .color = palette::kTextLight});
  overlay->toast = toast;

  // The curtain starts transparent and inactive. While active it takes the touches, which keeps
  // the screen beneath from being used during a fade; CommonUI switches it on and off.
  UiImage* fade = ui::MakeImage(root, "fade", {.rect = ui::Fill(), .color = Color::Rgb(0x000000, 0), .raycastTarget = true});
  fade->gameObject()->SetActive(false);
  overlay->fade = fade;

  RectTransform* loadingRoot = ui::MakeRect(root, "canvasGroupLoading", ui::At({0, 0}, {220, 220}));
  overlay->canvasGroupLoading = loadingRoot->gameObject()->AddComponent<CanvasGroup>();
  // The indicator lets touches through to what lies under it.
  overlay->canvasGroupLoading->blocksRaycasts = false;
  UiImage* spinner = ui::MakeImage(loadingRoot, "loading", {.rect = ui::Fill(), .sprite = ui::IconSprite(Icon::Gear)});
  overlay->loading = static_cast<RectTransform*>(spinner->transform());
  loadingRoot->gameObject()->SetActive(false);

  // The overlay's own input receiver stands for the touch blocker of the play scene.
  overlay->eventSystem = GameObject::Create("eventSystem", root);
  return canvas->gameObject();
}

}  // namespace

void RegisterCommonUI(Engine& engine) { engine.RegisterTemplate(kCommonUITemplate, BuildCommonUI); }

}  // namespace mg::brickball
