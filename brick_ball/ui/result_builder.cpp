/*
 * Builds the revive popup and the result screen from code, under the root they are given. Each
 * builder makes a full-screen layer with a dim behind a framed card, adds the controlling
 * component to that layer, and stores in it the texts and objects it will change later. Button
 * callbacks hold a plain pointer to that component, which lives on an ancestor of the buttons.
 * Both screens are returned inactive, and whoever shows them must activate them.
 */
#include "brick_ball/ui/result_builder.h"

#include "brick_ball/ui/common_ui_builder.h"
#include "brick_ball/ui/ctr_result.h"
#include "brick_ball/ui/popup_continue.h"
#include "brick_ball/ui/widgets.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::brickball {
namespace {

// Black at 60 percent, so the game behind stays faintly visible.
constexpr Color kDim = Color::Rgb(0x000000, 0.6f);

// A number that starts at "0" and is changed later by the screen's component. Overflow lets a long
// number run past the box instead of wrapping to a second line.
Text* Counter(Transform* parent, const std::string& name, Vec2 at, int size) {
  Text* text = ui::MakeText(parent, name, {.rect = ui::At(at, {780, 120}), .text = "0", .fontSize = size,
                                           .style = FontStyle::Bold});
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  return text;
}

}  // namespace

PopupContinue* BuildPopupContinue(Transform* root) {
  RectTransform* popupRoot = ui::MakeRect(root, "_PopupContinue", ui::Fill());
  // As a raycast target the dim takes the taps that miss the card, so they do not reach what lies
  // behind.
  ui::MakeImage(popupRoot, "dim", {.rect = ui::Fill(), .color = kDim, .raycastTarget = true});
  auto* popup = popupRoot->gameObject()->AddComponent<PopupContinue>();
  // Placed on the root, the group fades the dim and the card together.
  popup->canvasGroup = popupRoot->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* card = ui::MakePopupFrame(popupRoot, {.size = {860, 1100}, .title = "复活"});
  // popupBg is the card alone, so the opening scale leaves the full-screen dim at its size.
  popup->popupBg = card->gameObject();
  ui::MakeText(card, "turnTitle", {.rect = ui::At({0, 300}, {700, 70}), .text = "到达回合", .fontSize = 46});
  popup->textTurn = Counter(card, "textTurn", {0, 220}, 72);
  ui::MakeText(card, "scoreTitle", {.rect = ui::At({0, 120}, {700, 70}), .text = "本局得分", .fontSize = 46});
  popup->textScore = Counter(card, "textScore", {0, 35}, 80);
  Button* revive = ui::MakeButton(card, "buttonContinue", {.rect = ui::At({0, -140}, {640, 160}), .label = "看视频复活",
                                                           .icon = Icon::Play,
                                                           .onClick = [popup] { popup->Click_Continue(); }});
  AddPressFeedback(revive);
  popup->buttonContinue = revive->gameObject();
  // The default click sound is off because Click_NoThanks plays the close sound itself; otherwise
  // two would sound at once.
  Button* decline = ui::MakeButton(card, "btnNoThanks", {.rect = ui::At({0, -340}, {480, 130}), .label = "不用了",
                                                         .fontSize = 46, .role = ui::ButtonRole::Secondary,
                                                         .onClick = [popup] { popup->Click_NoThanks(); },
                                                         .clickSound = false});
  popup->btnNoThanks = decline->gameObject();
  popupRoot->gameObject()->SetActive(false);
  return popup;
}

GameObject* BuildResult(Transform* root) {
  RectTransform* panelRoot = ui::MakeRect(root, "gameOverUIObj", ui::Fill());
  ui::MakeImage(panelRoot, "dim", {.rect = ui::Fill(), .color = kDim, .raycastTarget = true});
  auto* result = panelRoot->gameObject()->AddComponent<CtrResult>();
  // Offsets inside the card count from its centre, so with a height of 1240 the content has 620
  // units above and below it.
  RectTransform* card = ui::MakePopupFrame(panelRoot, {.size = {900, 1240}, .title = "游戏结束"});
  // The wallet shows above the result while the reward flies into it.
  card->gameObject()->AddComponent<FitBelowTopBar>()->reservedTop = kCoinBarBottom;

  RectTransform* ribbon = ui::MakeRect(card, "objRibon", ui::At({0, 385}, {600, 100}));
  // The sprite is white so that the colour given here tints it; slicing keeps its rounded corners
  // in shape at this width.
  ui::MakeImage(ribbon, "ribbonBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()),
                                     .color = Color::Rgb(0xff7a59), .type = UiImage::Type::Sliced});
  ui::MakeText(ribbon, "ribbonText", {.rect = ui::Fill(10), .text = "新纪录！", .fontSize = 60,
                                      .color = palette::kTextLight, .style = FontStyle::Bold,
                                      .outline = ui::OutlineOn(Color::Rgb(0xff7a59))});
  // The ribbon is kept as its own object so that it can be shown or hidden apart from the rest of
  // the card.
  result->objRibon = ribbon->gameObject();

  ui::MakeText(card, "scoreTitle", {.rect = ui::At({0, 285}, {700, 70}), .text = "本局得分", .fontSize = 46});
  result->textScore = Counter(card, "textScore", {0, 195}, 90);
  ui::MakeText(card, "bestTitle", {.rect = ui::At({-200, 100}, {380, 60}), .text = "最高分", .fontSize = 42});
  result->textBestScore = Counter(card, "textBestScore", {-200, 30}, 56);
  // Counter makes boxes 780 wide, too wide for two columns. At 400 the best score spans -400 to 0,
  // and at 340 the turn count spans 50 to 390, so they do not overlap and both stay inside the
  // 900-wide card.
  result->textBestScore->rectTransform()->SetSizeDelta({400, 90});
  ui::MakeText(card, "turnTitle", {.rect = ui::At({220, 100}, {340, 60}), .text = "回合", .fontSize = 42});
  result->textTurn = Counter(card, "textTurn", {220, 30}, 56);
  result->textTurn->rectTransform()->SetSizeDelta({340, 90});

  RectTransform* badge = ui::MakeRect(card, "coinObject", ui::At({0, -90}, {520, 110}));
  ui::MakeImage(badge, "coinBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()),
                                  .color = Color::Rgb(0x2f3e5c, 0.9f), .type = UiImage::Type::Sliced});
  ui::MakeImage(badge, "coinIcon", {.rect = ui::Anchored({0, 0.5f}, {30, 0}, {80, 80}), .sprite = ui::CoinSprite()});
  // The text sits 40 right of the badge's centre to leave room for the coin icon at the left end.
  result->textCoin = ui::MakeText(badge, "textCoin", {.rect = ui::At({40, 0}, {380, 96}), .text = "+0", .fontSize = 54,
                                                      .color = Color::Rgb(0xffe066), .style = FontStyle::Bold});
  result->textCoin->horizontalOverflow = HorizontalWrapMode::Overflow;
  result->coinObject = badge->gameObject();

  // The three buttons are 130 high and 140 apart, which leaves gaps of 10. The lowest ends at -505
  // - 65 = -570, 50 above the card's bottom edge.
  Button* play = ui::MakeButton(card, "buttonPlay", {.rect = ui::At({0, -225}, {620, 130}), .label = "再来一局",
                                                     .icon = Icon::Restart, .onClick = [result] { result->Click_Play(); }, .clickSound = false});
  Button* replay = ui::MakeButton(card, "buttonReplay", {.rect = ui::At({0, -365}, {620, 130}), .label = "看视频续玩",
                                                         .fontSize = 48, .role = ui::ButtonRole::Secondary, .icon = Icon::Play,
                                                         .onClick = [result] { result->ClickReplay(); }});
  Button* home = ui::MakeButton(card, "buttonHome", {.rect = ui::At({0, -505}, {620, 130}), .label = "主页",
                                                     .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                                     .onClick = [result] { result->Click_Home(); }, .clickSound = false});
  // Each button gets its own press component, since ButtonBase scales the object it sits on.
  for (Button* b : {play, replay, home}) AddPressFeedback(b);
  result->buttonPlay = play->gameObject();
  result->buttonReplay = replay->gameObject();
  result->buttonHome = home->gameObject();
  // Switched off last, once every reference in result is filled in.
  panelRoot->gameObject()->SetActive(false);
  return panelRoot->gameObject();
}

}  // namespace mg::brickball
