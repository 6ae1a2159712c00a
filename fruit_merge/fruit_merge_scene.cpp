#include "fruit_merge/fruit_merge_scene.h"

#include <algorithm>
#include <string>

#include "fruit_merge/box_camera.h"
#include "fruit_merge/fruit_guide.h"
#include "fruit_merge/fruit_templates.h"
#include "fruit_merge/game_config.h"
#include "fruit_merge/game_start.h"
#include "fruit_merge/ui_manager.h"
#include "lobby/widgets.h"
#include "runtime/art/painter.h"
#include "runtime/art/palette.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/physics/physics2d.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace mg::PEVRA_BigWatermelon {
namespace {

using Paths = GameObjectPathInSceneDefine;

constexpr Color kSky = Color::Rgb(0xffe9b8);
constexpr Color kGround = Color::Rgb(0xd9955a);
constexpr Color kGroundTop = Color::Rgb(0xf2b872);
constexpr Color kWarning = Color::Rgb(0xf0524f);
constexpr Color kInk = Color::Rgb(0x6b4a2f);
// Beside the box, where a screen is wider than it: a shade darker than the sky inside.
constexpr Color kOutside = Color::Rgb(0xe8c98e);
constexpr Color kWallEdge = Color::Rgb(0xc98a4f);
constexpr float kWallThickness = 2;
// Taller than any screen shows: the sky inside the box, the walls, the earth under the floor.
constexpr float kTall = 40;

Sprite Cached(const std::string& name, int w, int h, const std::function<void(Painter&, float, float)>& draw,
              float ppu = 100) {
  return SpriteLibrary::Instance().GetOrCreate(
      "fruitmerge." + name,
      [w, h, draw] {
        Image image(w, h);
        Painter p(image);
        draw(p, static_cast<float>(w), static_cast<float>(h));
        return image;
      },
      {.pixelsPerUnit = ppu});
}

// A dashed line as wide as the box and 0.08 high, drawn at its size: stretched, the dashes
// would turn into a few long bars.
Sprite DashedLine(const std::string& name, Color color) {
  constexpr int kDashes = 30;
  constexpr float kPitch = 2 * FruitMergeLayout::kHalfWidth * 100 / kDashes;
  return Cached(name, static_cast<int>(kPitch * kDashes), 8, [color](Painter& p, float, float fh) {
    for (int i = 0; i < kDashes; ++i)
      p.FillRoundedRect({kPitch * static_cast<float>(i) + kPitch * 0.2f, 1, kPitch * 0.6f, fh - 2}, 3, Paint::Solid(color));
  });
}

// Numbers stay on one line and shrink to fit rather than wrap.
Text* OneLine(Text* t) {
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  return t;
}

SpriteRenderer* AddSprite(GameObject* obj, Sprite sprite, int order, Color color = Color::White()) {
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

GameObject* Make(const char* name, Transform* parent, Vec3 at) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform()->SetPosition(at);
  return obj;
}

void BuildWorld(const FruitMergeLayout& layout) {
  Transform* world = GameObject::Create(Paths::WORLD_PATH)->transform();
  GameObject* camObj = Make(Paths::Main_Camera_TRANS_PATH, world, {0, 0, -10});
  camObj->tag = "MainCamera";
  auto* camera = camObj->AddComponent<Camera>();
  camera->orthographicSize = layout.cameraSize;
  camera->backgroundColor = kOutside;
  camObj->AddComponent<BoxCamera>()->camera = camera;

  const float width = 2 * FruitMergeLayout::kHalfWidth;
  const float groundY = FruitMergeLayout::groundY;
  Sprite white = Cached("white", 8, 8, [](Painter& p, float, float) { p.Clear(Color::White()); }, 8);
  // The sky inside the box; beside it the camera's own colour shows.
  GameObject* inside = Make("BoxBack", world, {0, groundY + kTall / 2, 0});
  inside->transform()->SetLocalScale({width, kTall, 1});
  AddSprite(inside, white, 0, kSky);
  GameObject* ground = Make("Ground", world, {0, groundY, 0});
  // The box listens to no contact: nothing needs its stay calls.
  ground->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {width + 2 * kWallThickness, 4}, .offset = {0, -2}})
      ->SetReportsStays(false);
  GameObject* groundArt = Make("GroundArt", ground->transform(), {0, groundY - kTall / 2, 0});
  groundArt->transform()->SetLocalScale({kTall, kTall, 1});
  AddSprite(groundArt, white, 1, kGround);
  GameObject* grass = Make("GroundTop", ground->transform(), {0, groundY - 0.06f, 0});
  grass->transform()->SetLocalScale({kTall, 0.12f, 1});
  AddSprite(grass, white, 2, kGroundTop);

  // The walls stand with their inner faces on the box's sides, just outside what a 9:16 screen
  // shows; a wider screen (whose canvas is then 1920 units tall) sees their edge, from the
  // floor up to the score bar.
  const float edgeTop = FruitMergeLayout::kReferenceHalfHeight - FruitMergeLayout::kTopBar / FruitMergeLayout::kUnit;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* wall = Make(side < 0 ? Paths::BORDERLINE_LEFT_PATH : Paths::BORDERLINE_RIGHT_PATH, world,
                            {side * FruitMergeLayout::kHalfWidth, 0, 0});
    wall->AddComponent<BoxCollider2D>(
            BoxCollider2D::Def{.size = {kWallThickness, 2 * kTall}, .offset = {side * kWallThickness / 2, 0}})
        ->SetReportsStays(false);
    GameObject* edge = Make("Edge", wall->transform(), {side * (FruitMergeLayout::kHalfWidth + 0.06f), (groundY + edgeTop) / 2, 0});
    edge->transform()->SetLocalScale({0.12f, edgeTop - groundY, 1});
    AddSprite(edge, white, 2, kWallEdge);
  }

  GameObject* warning = Make(Paths::WARNING_LINE_PATH, world, {0, FruitMergeLayout::warningY, 0});
  AddSprite(warning, DashedLine("warning", kWarning), 9);

  const float aimHeight = FruitMergeLayout::spawnY - groundY;
  GameObject* aim = Make(Paths::AIM_LINE_PATH, world, {0, groundY + aimHeight / 2, 0});
  aim->transform()->SetLocalScale({1, aimHeight, 1});
  // A plain line: a dashed one would stretch with the box's height.
  GameObject* aimArt = Make("Line", aim->transform(), aim->transform()->position());
  // Ink, not white: a pale line vanishes against the sky.
  aimArt->transform()->SetLocalScale({0.05f, 1, 1});
  AddSprite(aimArt, white, 3, kInk.WithAlpha(0.35f));

  // The eleven kinds along the floor, in the order they merge into one another.
  Transform* chain = Make(FruitGuide::kChainPath, world, {0, groundY - 0.35f, 0})->transform();
  for (int kind = 0; kind < kFruitKindCount; ++kind) {
    float x = FruitGuide::kChainPitch * (static_cast<float>(kind) - (kFruitKindCount - 1) / 2.0f);
    GameObject* icon = Make(("chain[" + std::to_string(kind) + "]").c_str(), chain, {x, groundY - 0.35f, 0});
    float scale = FruitGuide::ChainScale(kind, false);
    icon->transform()->SetLocalScale({scale, scale, 1});
    AddSprite(icon, FruitPicture(static_cast<FruitSeriesType>(kind)), 3, FruitGuide::kUnreached);
  }

  Make(Paths::SPAWN_FRUIT_POS_TRANS_PATH, world, {0, FruitMergeLayout::spawnY, 0});
  Make(Paths::AUDIO_SOURCE_PATH, world, {0, 0, 0});
}

// Rooted at "UI": the score bar's canvas and the game-over canvas above it.
void BuildUi() {
  using namespace ui;
  Transform* root = GameObject::Create(Paths::UI_PATH)->transform();
  Canvas* canvas = CreateCanvas({.name = "Canvas", .sortingOrder = 0, .matchWidthOrHeight = 0}, root);
  RectTransform* panel = MakeRect(canvas->transform(), "UIGamePanel", Fill());
  MakeButton(panel, "HomeButton", {.rect = Anchored({0, 1}, {30, -45}, {140, 130}), .role = ButtonRole::Home, .icon = Icon::Home});
  MakeButton(panel, "PauseButton", {.rect = Anchored({1, 1}, {-30, -45}, {130, 130}), .color = palette::kSecondaryButton, .icon = Icon::Pause});
  // The next fruit, left of the score and above the waiting one.
  UiImage* nextBox = MakeImage(panel, "NextImage",
                               {.rect = Anchored({0.5f, 1}, {-285, -40}, {130, 150}), .sprite = RoundedSprite(kInk.WithAlpha(0.92f)),
                                .type = UiImage::Type::Sliced});
  MakeText(nextBox->transform(), "NextLabel", {.rect = Anchored({0.5f, 1}, {0, -6}, {120, 40}), .text = "下一个", .fontSize = 30,
                                               .color = Color::Rgb(0xfff0d0)});
  MakeImage(nextBox->transform(), "NextFruit", {.rect = Anchored({0.5f, 0}, {0, 8}, {92, 92})});
  UiImage* scoreBox = MakeImage(panel, "ScoreImage",
                                {.rect = Anchored({0.5f, 1}, {-35, -30}, {340, 170}), .sprite = RoundedSprite(kInk.WithAlpha(0.92f)),
                                 .type = UiImage::Type::Sliced});
  MakeText(scoreBox->transform(), "ScoreLabel", {.rect = Anchored({0.5f, 1}, {0, -8}, {320, 50}), .text = "分数", .fontSize = 38,
                                                 .color = Color::Rgb(0xfff0d0)});
  UiImage* bestBox = MakeImage(panel, "BestImage",
                               {.rect = Anchored({1, 1}, {-170, -40}, {230, 140}), .sprite = RoundedSprite(kInk.WithAlpha(0.92f)),
                                .type = UiImage::Type::Sliced});
  MakeText(bestBox->transform(), "BestLabel", {.rect = Anchored({0.5f, 1}, {0, -8}, {210, 46}), .text = "最高分", .fontSize = 34,
                                               .color = Color::Rgb(0xfff0d0)});
  OneLine(MakeText(bestBox->transform(), "BestText",
                   {.rect = Anchored({0.5f, 0}, {0, 8}, {210, 80}), .text = "0", .fontSize = 52, .color = Color::Rgb(0xffe9a8),
                    .style = FontStyle::Bold}));
  OneLine(MakeText(scoreBox->transform(), "ScoreText",
                   {.rect = Anchored({0.5f, 0}, {0, 10}, {320, 100}), .text = "0", .fontSize = 76, .color = palette::kTextLight,
                    .style = FontStyle::Bold}));

  Canvas* overCanvas = CreateCanvas({.name = "GameOverCanvas", .sortingOrder = 20, .matchWidthOrHeight = 0}, root);
  RectTransform* popup = MakeRect(overCanvas->transform(), "GameOverPopup", Fill());
  MakeImage(popup, "Backdrop", {.rect = Fill(), .color = Color::Black().WithAlpha(0.55f), .raycastTarget = true});
  // The frame is centred on the popup; what the game finds by path sits beside it, in the
  // same place.
  MakePopupFrame(popup, {.size = {860, 1140}, .title = "游戏结束"});
  // Only a game that beat the best it started with shows it.
  UiImage* record = MakeImage(popup, "NewRecord", {.rect = At({0, 310}, {300, 68}), .sprite = RoundedSprite(palette::kAccent),
                                                   .type = UiImage::Type::Sliced});
  OneLine(MakeText(record->transform(), "Text", {.rect = At({0, 0}, {280, 62}), .text = "新纪录！", .fontSize = 42,
                                                 .color = palette::kTextLight, .style = FontStyle::Bold,
                                                 .outline = OutlineOn(palette::kAccent)}));
  record->gameObject()->SetActive(false);
  RectTransform* info = MakeRect(popup, "InfoBox", At({0, 90}, {700, 420}));
  MakeText(info, "LabelScore", {.rect = At({0, 150}, {680, 60}), .text = "本局得分", .fontSize = 44});
  OneLine(MakeText(info, "TextScore", {.rect = At({0, 70}, {680, 100}), .text = "0", .fontSize = 84,
                                       .color = palette::kTextAccent, .style = FontStyle::Bold}));
  MakeText(info, "LabelMaxScore", {.rect = At({0, -40}, {680, 60}), .text = "最高分", .fontSize = 44});
  OneLine(MakeText(info, "TextMaxScore", {.rect = At({0, -120}, {680, 100}), .text = "0", .fontSize = 72,
                                          .color = palette::kTextGold, .style = FontStyle::Bold}));
  // The coins this game paid.
  MakeImage(popup, "GoldIcon", {.rect = At({-95, -150}, {64, 64}), .sprite = CoinSprite()});
  OneLine(MakeText(popup, "GoldText", {.rect = At({35, -150}, {200, 70}), .text = "", .fontSize = 52,
                                       .color = palette::kTextGold, .style = FontStyle::Bold}));
  RectTransform* repeat = MakeRect(popup, "RepeatButton", At({0, -285}, {560, 150}));
  MakeButton(repeat, "Button", {.rect = Fill(), .label = "再来一局", .fontSize = 56});
  RectTransform* home = MakeRect(popup, "HomeButton", At({0, -450}, {560, 130}));
  // Its own size rather than stretched, so the icon is sized by it.
  MakeButton(home, "Button", {.rect = At({0, 0}, {560, 130}), .label = "返回大厅", .fontSize = 50, .role = ButtonRole::Home,
                              .icon = Icon::Home});
  popup->gameObject()->SetActive(false);
}

}  // namespace

FruitMergeLayout FruitMergeLayout::For(Vec2i screen) {
  FruitMergeLayout l;
  // The canvas is at least 1080 x 1920 units (it expands): its height in units, over kUnit.
  float canvasHeight = 1920;
  if (screen.x > 0 && screen.y > 0) canvasHeight = std::max(canvasHeight, 1080.0f * static_cast<float>(screen.y) / static_cast<float>(screen.x));
  l.cameraSize = canvasHeight / kUnit / 2;
  return l;
}

void BuildFruitMergeScene() {
  // Other games may have changed the shared world's gravity.
  Physics2D::SetGravity({0, -9.81f});
  PrepareSprites();
  BuildWorld(FruitMergeLayout::For(Engine::Current().screenSize()));
  BuildUi();
  GameObject::Create("GameStart")->AddComponent<GameStart>();
}

}  // namespace mg::PEVRA_BigWatermelon
