/*
 * Creates the game scene's objects in code and stores the widgets that change during play in the
 * fields of one PuzzleMatchGame component. That component is made before the widgets, because the
 * builders fill its fields and the button callbacks capture its pointer. Fixed margins split the
 * main canvas into the HUD at the top, the board in the middle and the tools at the bottom. The
 * message band and the layer that skips the finale are added after these, so that they lie over
 * them.
 */
#include "puzzle_match/game_scene_builder.h"

#include <string>

#include "lobby/widgets.h"
#include "puzzle_match/booster_popups.h"
#include "puzzle_match/match_board_view.h"
#include "puzzle_match/puzzle_match_game.h"
#include "runtime/art/ui_kit.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_library.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzlematch {
namespace {

// Space the HUD takes above the board and the margin below it, in canvas units.
constexpr float kHudHeight = 560;
// The tool bar starts 25 units up and is 200 high, so it ends at 225 and leaves 25 units free
// under the board.
constexpr float kBottomMargin = 250;

// The gradient is kept under its key, so building the scene again can reuse it. Its 270 by 480
// pixels are stretched over the whole canvas.
Sprite Background() {
  return SpriteLibrary::Instance().GetOrCreate("pm.background", [] {
    return MakeGradient(270, 480, Color::Rgb(0x6c5ce7), Color::Rgb(0x2e86de));
  });
}

// A white card of the HUD.
RectTransform* Card(Transform* parent, const std::string& name, const ui::RectDef& rect) {
  // Sliced drawing keeps the rounded corners in shape at whatever size the card has.
  return ui::MakeImage(parent, name, {.rect = rect, .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.88f}),
                                      .type = UiImage::Type::Sliced})
      ->rectTransform();
}

// The way back stands in the top left corner and pause in the top right, as in every other
// game, also where a wide window makes the canvas wider than the centred column of cards.
void BuildHud(Transform* root, PuzzleMatchGame* game) {
  // With anchors at both sides, the width of -40 means 20 units of margin left and right. The HUD
  // starts 30 below the top and is 520 high, so it ends at 550, 30 units above the board area.
  RectTransform* hud = ui::MakeRect(root, "hud", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                  .pos = {0, -30}, .size = {-40, kHudHeight - 40}});
  ui::MakeButton(hud, "backBtn", {.rect = ui::Anchored({0, 1}, {0, 0}, {150, 150}), .role = ui::ButtonRole::Home,
                                  .icon = Icon::Home, .onClick = [game] { game->OnBackButtonPressed(); }});
  ui::MakeButton(hud, "pauseBtn", {.rect = ui::Anchored({1, 1}, {0, 0}, {150, 150}), .color = palette::kSecondaryButton,
                                   .icon = Icon::Pause, .onClick = [game] { game->OnPauseButtonPressed(); }});
  game->levelText = ui::MakeText(hud, "levelText", {.rect = ui::Anchored({0.5f, 1}, {0, -15}, {420, 120}), .fontSize = 66,
                                                    .color = palette::kTextLight, .style = FontStyle::Bold});

  // The row of cards under the buttons keeps to the middle 1040 units.
  RectTransform* score = Card(hud, "scoreCard", ui::Anchored({0.5f, 1}, {-350, -165}, {340, 110}));
  ui::MakeText(score, "scoreLabel", {.rect = ui::At({-105, 0}, {110, 60}), .text = "分数", .fontSize = 36});
  game->scoreText = ui::MakeText(score, "scoreText", {.rect = ui::At({55, 0}, {220, 80}), .text = "0", .fontSize = 50,
                                                      .style = FontStyle::Bold});

  // The bar spans -150 to 150 between the score card, which ends at -180, and the moves card,
  // which starts at 180. Its middle lies 220 below the HUD's top, level with the middle of both
  // cards.
  RectTransform* bar = ui::MakeImage(hud, "scoreBar", {.rect = ui::Anchored({0.5f, 1}, {0, -200}, {300, 40}),
                                                       .sprite = ui::RoundedSprite(Color{0, 0, 0, 0.3f}),
                                                       .type = UiImage::Type::Sliced})
                           ->rectTransform();
  game->scoreBarFill = ui::MakeImage(bar, "scoreBarFill", {.rect = ui::Fill(4), .color = palette::kCoinGold});
  game->scoreBarFill->type = UiImage::Type::Filled;
  // A Filled image draws only this share of itself, so the bar starts empty.
  game->scoreBarFill->fillAmount = 0;
  for (int i = 0; i < 3; ++i) {
    game->barStars[i] = ui::MakeImage(bar, "barStars[" + std::to_string(i) + "]",
                                      {.rect = ui::Anchored({0, 0.5f}, {0, 0}, {64, 64}), .sprite = ui::IconSprite(Icon::Star, palette::kDisabled)});
    // Anchored puts the pivot on the star's left edge. With the pivot in the middle, a star's
    // position on the bar is the point its centre marks. All three are built at the bar's left
    // end.
    game->barStars[i]->rectTransform()->SetPivot({0.5f, 0.5f});
  }

  RectTransform* moves = Card(hud, "movesCard", ui::Anchored({0.5f, 1}, {350, -165}, {340, 110}));
  game->movesLabel = ui::MakeText(moves, "movesLabel", {.rect = ui::At({-105, 0}, {110, 60}), .fontSize = 36});
  game->movesText = ui::MakeText(moves, "movesText", {.rect = ui::At({55, 0}, {220, 96}), .fontSize = 64,
                                                      .color = palette::kTextBlue, .style = FontStyle::Bold});

  RectTransform* goals = Card(hud, "goalsCard", ui::Anchored({0.5f, 0}, {0, 0}, {1040, 230}));
  game->goalsLabel = ui::MakeText(goals, "goalsLabel", {.rect = ui::Anchored({0.5f, 1}, {0, -8}, {400, 56}), .text = "目标", .fontSize = 40});
  for (int i = 0; i < PuzzleMatchGame::kGoalSlots; ++i) {
    std::string n = std::to_string(i);
    // Four slots get their centres at -375, -125, 125 and 375. At 240 wide they stand 10 units
    // apart and reach 495 to either side, inside the card's 520.
    RectTransform* item = ui::MakeRect(goals, "goalItems[" + n + "]", ui::At({-375.0f + 250 * i, -25}, {240, 140}));
    game->goalItems[i] = item->gameObject();
    game->goalIcons[i] = ui::MakeImage(item, "goalIcons[" + n + "]", {.rect = ui::At({-70, 0}, {100, 100})});
    game->goalTexts[i] = ui::MakeText(item, "goalTexts[" + n + "]", {.rect = ui::At({50, 0}, {150, 90}), .fontSize = 48,
                                                                      .style = FontStyle::Bold});
  }
  // Counters stay on one line and shrink to fit rather than wrap.
  for (Text* t : {game->levelText, game->movesText, game->scoreText, game->goalTexts[0], game->goalTexts[1],
                  game->goalTexts[2], game->goalTexts[3]})
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
}

}  // namespace

void BuildGameScene() {
  // The negative sorting order keeps the background behind the game canvas.
  Canvas* bg = CreateCanvas({.name = "GameBGCanvas", .sortingOrder = -10});
  ui::MakeImage(bg->transform(), "Background", {.rect = ui::Fill(), .sprite = Background()});

  Canvas* canvas = CreateCanvas({.name = "GameCanvas"});
  Transform* root = canvas->transform();
  auto* game = GameObject::Create("PuzzleMatchGame")->AddComponent<PuzzleMatchGame>();
  game->canvas = canvas;

  // The board takes what the HUD leaves; the view fits square cells into it.
  RectTransform* area = ui::MakeRect(root, "boardArea", ui::Fill());
  // Together the offsets keep the board 20 units from the sides, 250 from the bottom and 580 from
  // the top. A change to the HUD's height moves the board with it.
  area->SetOffsetMin({20, kBottomMargin});
  area->SetOffsetMax({-20, -kHudHeight - 20});
  auto* hit = area->gameObject()->AddComponent<UiImage>();
  // The image is invisible and is there only to be hit: it gives BoardInput a surface for presses
  // over the whole area, gaps between pieces included.
  hit->color = Color{1, 1, 1, 0};
  hit->raycastTarget = true;
  area->gameObject()->AddComponent<BoardInput>()->game = game;
  auto* view = area->gameObject()->AddComponent<MatchBoardView>();
  view->boardArea = area;
  game->boardView = view;

  BuildHud(root, game);
  // The tools under the board.
  RectTransform* tools = ui::MakeRect(root, "toolBar", ui::Anchored({0.5f, 0}, {0, 25}, {760, 200}));
  // Centres at -250, 0 and 250 with a side of 190 leave 60 units between the buttons. Each
  // callback keeps its own copy of i, which is also the index into kTools.
  for (int i = 0; i < 3; ++i)
    game->toolBtns[i] = MakeBoosterButton(tools, "toolBtns[" + std::to_string(i) + "]", kTools[i], {-250.0f + 250 * i, 0}, 190,
                                          [game, i] { game->OnToolPressed(i); });
  // A dark band behind the message keeps it readable over any pieces.
  game->toastBack = ui::MakeImage(root, "toastBack", {.rect = ui::At({0, 0}, {1040, 170}),
                                                      .sprite = ui::RoundedSprite(Color{0.1f, 0.08f, 0.25f, 1}),
                                                      .type = UiImage::Type::Sliced});
  // Band and text each have their own alpha, so both must be cleared to hide the message and both
  // raised to show it.
  game->toastBack->color.a = 0;
  game->toastText = ui::MakeText(game->toastBack->transform(), "toastText", {.rect = ui::Fill(10), .fontSize = 60,
                                                                           .color = palette::kTextLight, .style = FontStyle::Bold});
  game->toastText->color.a = 0;

  // Over everything while the finale plays: a tap anywhere skips it.
  RectTransform* skip = ui::MakeRect(root, "finaleSkip", ui::Fill());
  auto* catcher = skip->gameObject()->AddComponent<UiImage>();
  catcher->color = Color{1, 1, 1, 0};
  catcher->raycastTarget = true;
  skip->gameObject()->AddComponent<FinaleSkipper>()->game = game;
  game->finaleSkip = skip->gameObject();
  // Left active, this full-screen layer would take the taps meant for the board and the buttons,
  // so it stays off until there is a finale to skip.
  game->finaleSkip->SetActive(false);
}

}  // namespace mg::puzzlematch
