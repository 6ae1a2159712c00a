/*
 * Builds the whole screen in code and hands its parts to the two components that run it.
 * BuildScene makes the canvas and the manager first, because the later steps write their texts,
 * panels and sounds into the manager's fields, and the board before the tray, because the tray
 * adds its slots to the board's list. Buttons look the manager up when pressed and call its
 * operations. The manager's Start then writes the scores, starts the board and resumes a kept run,
 * so the fields it uses must be filled by then. BuildBrick makes one brick separately from the
 * scene.
 */
#include "puzzle_10x10/puzzle_1010_scene.h"

#include <optional>
#include <string>

#include "lobby/widgets.h"
#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/figures_item.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "puzzle_10x10/install_puzzle_10x10.h"
#include "puzzle_10x10/puzzle_1010_art.h"
#include "puzzle_10x10/puzzle_1010_sounds.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/art/palette.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/safe_area_fitter.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzle1010 {
namespace {

constexpr int kGrid = 10;
constexpr float kPitch = 86;       // board cells, as the index mapping measures them
// Two units less than the pitch, which leaves a thin gap: the first cell of a row covers x -429 to
// -345 and the next one starts at -343.
constexpr float kCellSide = 84;
constexpr float kBoardY = 90;      // board centre above the canvas middle
constexpr float kTrayY = -600;     // tray centre
// The board's frame is 900 high around y 90, so it ends at -360; the tray's top is at -600 + 170 =
// -430. Moving or resizing either one eats into these 70 units.
constexpr Vec2 kTraySize{1040, 340};
constexpr float kSlotSpacing = 340;
constexpr Color kInk = Color::Rgb(0x2f3e5c);

// Every rect of this screen keeps its pivot in its middle, whatever its anchor.
ui::RectDef Place(Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) { return {anchor, anchor, {0.5f, 0.5f}, pos, size}; }

// Sliced keeps a sprite's corners while its middle stretches, which suits boxes and cards of any
// size. Icons and cells pass Simple, since they are scaled as whole pictures.
UiImage* Image(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, Sprite sprite,
               UiImage::Type type = UiImage::Type::Sliced) {
  return ui::MakeImage(parent, name, {.rect = Place(pos, size), .sprite = sprite, .type = type});
}

// The anchor defaults to the parent's middle; the top bar passes its own so that its labels hang
// from the top edge.
Text* Label(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize,
            Color color = palette::kTextDark, Vec2 anchor = {0.5f, 0.5f}) {
  Text* t = ui::MakeText(parent, name, {.rect = Place(pos, size, anchor), .text = text, .fontSize = fontSize,
                                        .color = color, .style = FontStyle::Bold});
  t->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line: shrinks rather than wraps
  return t;
}

// The kit's button: its colour says what it does, and it plays the collection's click sound.
Button* MakeButton(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, ui::ButtonRole role,
                   const std::string& label, std::function<void()> onClick, std::optional<Icon> icon = {}) {
  return ui::MakeButton(parent, name, {.rect = Place(pos, size), .label = label, .fontSize = 54, .role = role,
                                       .icon = icon, .onClick = std::move(onClick)});
}

// A card's title on the collection's title band, at the card's own path "Card/Title".
void Title(Transform* card, const std::string& text) {
  Text* title = ui::MakeTitleOverBand(card, "Title");
  title->text = text;
  title->horizontalOverflow = HorizontalWrapMode::Overflow;  // one line: shrinks rather than wraps
}

// Calls a manager operation if the manager still exists.
std::function<void()> Ui(void (UIGameManager1010::*op)()) {
  // Only the member pointer is captured. The manager is looked up at each press, so a button that
  // outlives it does nothing instead of calling into a destroyed object.
  return [op] {
    if (UIGameManager1010* ui = UIGameManager1010::Ins) (ui->*op)();
  };
}

void BuildTopBar(Transform* root, UIGameManager1010* ui) {
  // Below a notch or a status bar, where the platform reports one.
  auto* safe = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("topBar", root)->transform());
  // The bar's parts are children of this stretched rect, not of the canvas, so whatever the fitter
  // does to it moves them together.
  safe->Stretch();
  safe->gameObject()->AddComponent<SafeAreaFitter>();
  Transform* canvas = safe;
  // Positions with this anchor count from the middle of the top edge, so y is negative: a label at
  // -52 that is 50 high covers 27 to 77 units below the edge.
  Vec2 top{0.5f, 1};
  // In the corner, as in every game, also where a wide window widens the canvas.
  ui::MakeButton(canvas, "homeBtn", {.rect = ui::Anchored({0, 1}, {25, -35}, {150, 130}), .role = ui::ButtonRole::Home,
                                     .icon = Icon::Home, .onClick = Ui(&UIGameManager1010::OnClickHome)});
  Label(canvas, "scoreLabel", {0, -52}, {400, 50}, "分数", 38, kInk, top);
  ui->scoreText = Label(canvas, "scoreText", {-6, -122}, {430, 100}, "0", 74, kInk, top);
  UiImage* best = ui::MakeImage(canvas, "maxScoreBox", {.rect = Place({372, -100}, {320, 110}, top),
                                                        .sprite = ui::RoundedSprite(kInk.WithAlpha(0.85f)),
                                                        .type = UiImage::Type::Sliced});
  // The trophy and the number are placed from the middle of their box, so they move with it.
  Image(best->transform(), "Trophy", {-118, 0}, {64, 64}, ui::IconSprite(Icon::Trophy, palette::kCoinGold),
        UiImage::Type::Simple);
  ui->maxScoreText = Label(best->transform(), "maxScoreText", {30, 0}, {250, 90}, "0", 38, palette::kCoinGold);
}

// Lays out the cells and returns the controller, which BuildTray needs for its list of slots.
GameController1010* BuildBoard(Transform* canvas) {
  auto* board = GameObject::Create("GameController")->AddComponent<GameController1010>();
  float side = kPitch * kGrid;
  UiImage* frame = Image(canvas, "Board", {0, kBoardY}, {side + 40, side + 40}, art::BoardFrame());
  RectTransform* cells = ui::MakeRect(frame->transform(), "ChessBoardTrans", ui::At({0, 0}, {side, side}));
  // The centre of the first column: -86 * 9 / 2 = -387, so that ten cells lie evenly around the
  // frame's middle.
  float first = -kPitch * (kGrid - 1) / 2;
  for (int Y = 0; Y < kGrid; ++Y) {
    for (int X = 0; X < kGrid; ++X) {
      // X grows to the right and Y downwards, while canvas y grows upwards, hence the minus: cell
      // (0, 0) is at (-387, 387) and cell (9, 9) at (387, -387).
      Vec2 at{first + kPitch * static_cast<float>(X), -first - kPitch * static_cast<float>(Y)};
      // Rows are added from the top, each from left to right, so cell (3, 2) is named "Cell_3_2"
      // and is child 2 * 10 + 3 = 23 of ChessBoardTrans.
      UiImage* cell = Image(cells, "Cell_" + std::to_string(X) + "_" + std::to_string(Y), at, {kCellSide, kCellSide},
                            art::EmptyCell(), UiImage::Type::Simple);
      UiImage* mark = Image(cell->transform(), "Highlight", {0, 0}, {kCellSide, kCellSide}, art::Highlight(),
                            UiImage::Type::Simple);
      mark->gameObject()->SetActive(false);
    }
  }
  // One pitch left of and above the centre of cell (0, 0): the mapping's reference point.
  RectTransform* start = ui::MakeRect(frame->transform(), "StartPos", ui::At({first - kPitch, -first + kPitch}, {10, 10}));
  board->ChessBoardTrans = static_cast<Transform*>(cells);
  // This point is (-473, 473). The centre of cell (X, Y) lies X + 1 pitches to its right and Y + 1
  // pitches below it, so a change to the pitch or the grid must keep the two in step.
  board->StartPos = static_cast<Transform*>(start);
  return board;
}

void BuildTray(Transform* canvas, GameController1010* board) {
  Image(canvas, "Tray", {0, kTrayY}, kTraySize, ui::RoundedSprite(kInk.WithAlpha(0.35f)));
  // The slots sit beside the tray's picture, not under it, so that a slot's children are only
  // its bricks.
  RectTransform* slots = ui::MakeRect(canvas, "Slots", ui::At({0, kTrayY}, kTraySize));
  for (int i = 0; i < kSlotCount; ++i) {
    // Subtracting 1 centres three slots at x -340, 0 and 340; another slot count needs another
    // offset. At 560 wide, neighbouring slots overlap by 220 units.
    RectTransform* rt = ui::MakeRect(slots, "ItemsList[" + std::to_string(i) + "]",
                                     ui::At({kSlotSpacing * static_cast<float>(i - 1), 0}, {560, 560}));
    // The whole slot takes the finger, not only its bricks.
    auto* hit = rt->gameObject()->AddComponent<UiImage>();
    // Fully transparent: the image is there to be hit, not seen.
    hit->color = Color::White().WithAlpha(0);
    rt->gameObject()->AddComponent<CanvasGroup>();
    auto* item = rt->gameObject()->AddComponent<FiguresItem>();
    item->emptyBrickPrefab = kPuzzle1010BrickTemplate;
    // The order counts: KeepRun and ResumeRun pair ItemsList[i] with entry i of the kept tray, so
    // a run comes back with each figure in the slot it was left in.
    board->ItemsList.emplace_back(item);
  }
}

// The dimming image sits on the panel's own root, which fills the canvas, so it appears and
// disappears with the panel.
UiImage* Backdrop(Transform* panel) {
  auto* dim = panel->gameObject()->AddComponent<UiImage>();
  dim->color = Color::Black().WithAlpha(0.6f);
  dim->raycastTarget = true;  // nothing behind a panel answers
  return dim;
}

// The offer made when nothing fits any more. A revive hides the panel and lets the board go on;
// giving up leads to the game-over panel.
void BuildFuHuoPanel(Transform* canvas, UIGameManager1010* ui) {
  RectTransform* root = ui::MakeRect(canvas, "fuHuoPanel", ui::Fill());
  Backdrop(root);
  UiImage* card = Image(root, "Card", {0, 0}, {840, 1040}, ui::PanelSprite());
  Transform* t = card->transform();
  Title(t, "无处可放了！");
  Label(t, "ScoreLabel", {0, 285}, {600, 60}, "本局得分", 44);
  ui->fuHuoScoreText = Label(t, "fuHuoScoreText", {0, 205}, {700, 100}, "0", 84, palette::kTextGold);
  Label(t, "Hint", {0, 110}, {760, 60}, "复活可清空中间的十字区域", 40, palette::kTextMuted);
  // Kept as an object because ShowFuHuoPanel hides this row where no video can be shown. It closes
  // the card up by 165 units, the distance from here (-15) to the coin button (-180), so
  // kReviveRowPitch must follow these positions.
  ui->fuHuoFreeBtn = MakeButton(t, "fuHuoFreeBtn", {0, -15}, {600, 140}, ui::ButtonRole::Main, "看视频复活",
                                Ui(&UIGameManager1010::OnClickFuHuoFree))->gameObject();
  // The price in the label is plain text and must be changed together with kReviveCoins.
  MakeButton(t, "fuHuoGlodBtn", {0, -180}, {600, 140}, ui::ButtonRole::Main, "100 复活",
             Ui(&UIGameManager1010::OnClickFuHuoGlod), Icon::Coin);
  // ShowFuHuoPanel writes the balance here each time; a press on the coin button that can be met
  // neither by coins nor by a video replaces it with a message.
  ui->fuHuoCoinsText = Label(t, "fuHuoCoinsText", {0, -280}, {700, 50}, "", 36, palette::kTextMuted);
  // CloseFuHuoPanel also calls GameOver, which clears the kept run and settles the reward, so it
  // is more than hiding the card.
  MakeButton(t, "fuHuoCloseBtn", {0, -405}, {600, 130}, ui::ButtonRole::Secondary, "放弃",
             Ui(&UIGameManager1010::CloseFuHuoPanel));
  ui->fuHuoPanel = root->gameObject();
  root->gameObject()->SetActive(false);
}

void BuildGameOverPanel(Transform* canvas, UIGameManager1010* ui) {
  RectTransform* root = ui::MakeRect(canvas, "gameOverPanel", ui::Fill());
  Backdrop(root);
  UiImage* card = Image(root, "Card", {0, 0}, {840, 1160}, ui::PanelSprite());
  Transform* t = card->transform();
  Title(t, "游戏结束");
  UiImage* badge = Image(t, "newRecordObj", {0, 270}, {340, 90}, ui::RoundedSprite(palette::kAccent));
  ui::Outline(Label(badge->transform(), "Text", {0, 0}, {320, 80}, "新纪录！", 50, palette::kTextLight), palette::kAccent);
  // GameOver shows or hides the badge for each result, so one left over from an earlier game does
  // not stay.
  ui->newRecordObj = badge->gameObject();
  Label(t, "ScoreLabel", {0, 175}, {600, 60}, "得分", 44);
  ui->gameOverScoreText = Label(t, "gameOverScoreText", {0, 95}, {700, 100}, "0", 88, palette::kTextGold);
  Label(t, "MaxScoreLabel", {0, 0}, {600, 60}, "最高分", 40);
  ui->gameOverMaxScoreText = Label(t, "gameOverMaxScoreText", {0, -65}, {700, 80}, "0", 60);
  Image(t, "goldIcon", {-95, -160}, {64, 64}, ui::CoinSprite(), UiImage::Type::Simple);
  ui->gameOverGoldText = Label(t, "gameOverGoldText", {35, -160}, {200, 70}, "", 52, palette::kTextGold);
  MakeButton(t, "reStartBtn", {0, -290}, {600, 140}, ui::ButtonRole::Main, "再来一局",
             Ui(&UIGameManager1010::OnClickReStart));
  // Passed directly, not through Ui: ReturnToLobby is a free function and checks for the manager
  // itself.
  MakeButton(t, "quitBtn", {0, -450}, {600, 140}, ui::ButtonRole::Home, "返回大厅", ReturnToLobby, Icon::Home);
  ui->gameOverPanel = root->gameObject();
  root->gameObject()->SetActive(false);
}

Ref<AudioSource> Source(GameObject* obj, const char* path) {
  auto* source = obj->AddComponent<AudioSource>();
  // These sources sound only when the manager plays them, not when the scene starts.
  source->playOnAwake = false;
  source->clip = AudioClips::Load(path);
  return source;
}

}  // namespace

GameObject* BuildBrick(Transform* parent) {
  RectTransform* rt = ui::MakeRect(parent, "Brick", ui::At({0, 0}, {kCellSide, kCellSide}));
  GameObject* obj = rt->gameObject();
  auto* brick = obj->AddComponent<Brick>();
  for (int i = 0; i < Brick::kColors; ++i) brick->brickSprites[static_cast<size_t>(i)] = art::Brick(i);
  auto* image = obj->AddComponent<UiImage>();
  // Bricks let the finger through to the slot's own transparent image.
  image->raycastTarget = false;
  brick->BrickImage = image;
  // Wider than the 84-unit cell, so the flash spills 33 units over each side.
  UiImage* flash = Image(rt, "brickParticles", {0, 0}, {150, 150}, art::Glow(), UiImage::Type::Simple);
  flash->gameObject()->SetActive(false);
  brick->brickParticles = flash->gameObject();
  Text* score = Label(rt, "TextAni", {0, 0}, {120, 60}, "", 36, palette::kTextLight);
  auto* ani = score->gameObject()->AddComponent<ScoreTextAni>();
  ani->text = score;
  score->gameObject()->SetActive(false);
  brick->TextAni = ani;
  // Comes last, once the sprites and the image have been set.
  brick->SetColorIndex(0);
  return obj;
}

void ReturnToLobby() {
  if (UIGameManager1010* ui = UIGameManager1010::Ins) {
    // QuitGame hides the banner, the custom ad and the game-over panel, but not the revive panel,
    // which is hidden below. CloseFuHuoPanel would not do for that: it would end the run and pay
    // its reward on the way out.
    ui->QuitGame();
    if (GameObject* panel = ui->fuHuoPanel.Get()) panel->SetActive(false);
  }
  SceneManager::LoadScene("Lobby");
}

void BuildScene() {
  Canvas* canvas = CreateCanvas({.name = kCanvasName});
  Transform* root = canvas->transform();
  // Added before everything else on the canvas, so the later parts lie over it.
  ui::MakeImage(root, "Background", {.rect = ui::Fill(), .sprite = art::Background()});

  GameObject* managerObj = GameObject::Create("UIGameManager");
  auto* ui = managerObj->AddComponent<UIGameManager1010>();
  // The manager's Start gives these six sources the player's effect volume; a further source must
  // be added to its list too.
  ui->addScore = Source(managerObj, sounds::kAddScore);
  ui->eleAudio = Source(managerObj, sounds::kEle);
  ui->loseAudio = Source(managerObj, sounds::kLose);
  ui->winAudio = Source(managerObj, sounds::kWin);
  ui->placeAudio = Source(managerObj, sounds::kPlace);
  ui->reviveAudio = Source(managerObj, sounds::kRevive);

  BuildTopBar(root, ui);
  GameController1010* board = BuildBoard(root);
  BuildTray(root, board);
  // The two panels come after the board and the tray, so that they cover them when shown.
  BuildFuHuoPanel(root, ui);
  BuildGameOverPanel(root, ui);
}

}  // namespace mg::puzzle1010
