#include "fruit_merge/fruit_merge_scene.h"

#include <algorithm>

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
// World units per canvas unit: the canvas is scaled by width, 1080 units across 7.2.
constexpr float kWorldPerCanvas = 2 * FruitMergeLayout::kHalfWidth / 1080;
constexpr float kTopBar = 230;     // canvas units under the top edge for the score bar
constexpr float kSpawnRoom = 0.9f;  // world units from the bar to the waiting fruit's centre
constexpr float kGroundHeight = 0.7f;
constexpr float kWallThickness = 2;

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
  camera->backgroundColor = kSky;

  const float width = 2 * FruitMergeLayout::kHalfWidth;
  Sprite white = Cached("white", 8, 8, [](Painter& p, float, float) { p.Clear(Color::White()); }, 8);
  // The floor reaches below the screen so no gap shows on any shape.
  GameObject* ground = Make("Ground", world, {0, layout.groundY, 0});
  // The box listens to no contact: nothing needs its stay calls.
  ground->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {width + 2 * kWallThickness, 4}, .offset = {0, -2}})
      ->SetReportsStays(false);
  GameObject* groundArt = Make("GroundArt", ground->transform(), {0, layout.groundY - 2, 0});
  groundArt->transform()->SetLocalScale({width + 1, 4, 1});
  AddSprite(groundArt, white, 1, kGround);
  GameObject* grass = Make("GroundTop", ground->transform(), {0, layout.groundY - 0.06f, 0});
  grass->transform()->SetLocalScale({width + 1, 0.12f, 1});
  AddSprite(grass, white, 2, kGroundTop);

  // The walls stand outside the screen with their inner faces on its edges; the line manager
  // moves them onto the edges of the actual screen.
  const float wallHeight = 4 * layout.cameraSize + 10;
  GameObject* left = Make(Paths::BORDERLINE_LEFT_PATH, world, {-FruitMergeLayout::kHalfWidth, 0, 0});
  left->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {kWallThickness, wallHeight}, .offset = {-kWallThickness / 2, 0}})
      ->SetReportsStays(false);
  GameObject* right = Make(Paths::BORDERLINE_RIGHT_PATH, world, {FruitMergeLayout::kHalfWidth, 0, 0});
  right->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {kWallThickness, wallHeight}, .offset = {kWallThickness / 2, 0}})
      ->SetReportsStays(false);

  GameObject* warning = Make(Paths::WARNING_LINE_PATH, world, {0, layout.warningY, 0});
  AddSprite(warning, DashedLine("warning", kWarning), 9);

  const float aimHeight = layout.spawnY - layout.groundY;
  GameObject* aim = Make(Paths::AIM_LINE_PATH, world, {0, layout.groundY + aimHeight / 2, 0});
  aim->transform()->SetLocalScale({1, aimHeight, 1});
  // A plain line: a dashed one would stretch with the box's height.
  GameObject* aimArt = Make("Line", aim->transform(), aim->transform()->position());
  // Ink, not white: a pale line vanishes against the sky.
  aimArt->transform()->SetLocalScale({0.05f, 1, 1});
  AddSprite(aimArt, white, 3, kInk.WithAlpha(0.35f));

  Make(Paths::SPAWN_FRUIT_POS_TRANS_PATH, world, {0, layout.spawnY, 0});
  Make(Paths::AUDIO_SOURCE_PATH, world, {0, 0, 0});
}

// Rooted at "UI": the score bar's canvas and the game-over canvas above it.
void BuildUi() {
  using namespace ui;
  Transform* root = GameObject::Create(Paths::UI_PATH)->transform();
  Canvas* canvas = CreateCanvas({.name = "Canvas", .sortingOrder = 0, .matchWidthOrHeight = 0}, root);
  RectTransform* panel = MakeRect(canvas->transform(), "UIGamePanel", Fill());
  MakeButton(panel, "HomeButton", {.rect = Anchored({0, 1}, {30, -40}, {150, 140}), .color = palette::kSecondaryButton, .icon = Icon::Home});
  UiImage* scoreBox = MakeImage(panel, "ScoreImage",
                                {.rect = Anchored({0.5f, 1}, {0, -30}, {420, 170}), .sprite = RoundedSprite(kInk.WithAlpha(0.85f)),
                                 .type = UiImage::Type::Sliced});
  MakeText(scoreBox->transform(), "ScoreLabel", {.rect = Anchored({0.5f, 1}, {0, -8}, {380, 50}), .text = "分数", .fontSize = 38,
                                                 .color = Color::Rgb(0xffe3b3)});
  UiImage* bestBox = MakeImage(panel, "BestImage",
                               {.rect = Anchored({1, 1}, {-30, -40}, {270, 140}), .sprite = RoundedSprite(kInk.WithAlpha(0.6f)),
                                .type = UiImage::Type::Sliced});
  MakeText(bestBox->transform(), "BestLabel", {.rect = Anchored({0.5f, 1}, {0, -8}, {250, 46}), .text = "最高分", .fontSize = 34,
                                               .color = Color::Rgb(0xffe3b3)});
  OneLine(MakeText(bestBox->transform(), "BestText",
                   {.rect = Anchored({0.5f, 0}, {0, 8}, {250, 80}), .text = "0", .fontSize = 52, .color = palette::kCoinGold,
                    .style = FontStyle::Bold}));
  OneLine(MakeText(scoreBox->transform(), "ScoreText",
                   {.rect = Anchored({0.5f, 0}, {0, 10}, {400, 100}), .text = "0", .fontSize = 76, .color = palette::kTextLight,
                    .style = FontStyle::Bold}));

  Canvas* overCanvas = CreateCanvas({.name = "GameOverCanvas", .sortingOrder = 20, .matchWidthOrHeight = 0}, root);
  RectTransform* popup = MakeRect(overCanvas->transform(), "GameOverPopup", Fill());
  MakeImage(popup, "Backdrop", {.rect = Fill(), .color = Color::Black().WithAlpha(0.55f), .raycastTarget = true});
  // The frame is centred on the popup; what the game finds by path sits beside it, in the
  // same place.
  MakePopupFrame(popup, {.size = {860, 1000}, .title = "游戏结束"});
  RectTransform* info = MakeRect(popup, "InfoBox", At({0, 90}, {700, 420}));
  MakeText(info, "LabelScore", {.rect = At({0, 150}, {680, 60}), .text = "本局得分", .fontSize = 44});
  OneLine(MakeText(info, "TextScore", {.rect = At({0, 70}, {680, 100}), .text = "0", .fontSize = 84,
                                       .color = palette::kAccent, .style = FontStyle::Bold}));
  MakeText(info, "LabelMaxScore", {.rect = At({0, -40}, {680, 60}), .text = "最高分", .fontSize = 44});
  OneLine(MakeText(info, "TextMaxScore", {.rect = At({0, -120}, {680, 100}), .text = "0", .fontSize = 72,
                                          .color = palette::kCoinGoldDark, .style = FontStyle::Bold}));
  RectTransform* repeat = MakeRect(popup, "RepeatButton", At({0, -250}, {560, 150}));
  MakeButton(repeat, "Button", {.rect = Fill(), .label = "再来一局", .fontSize = 56});
  RectTransform* home = MakeRect(popup, "HomeButton", At({0, -410}, {560, 130}));
  MakeButton(home, "Button", {.rect = Fill(), .label = "返回大厅", .fontSize = 50, .color = palette::kSecondaryButton});
  popup->gameObject()->SetActive(false);
}

}  // namespace

FruitMergeLayout FruitMergeLayout::For(Vec2i screen) {
  float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 0.5625f;
  aspect = std::clamp(aspect, 0.3f, 1.5f);
  FruitMergeLayout l;
  l.cameraSize = kHalfWidth / aspect;
  l.spawnY = l.cameraSize - kTopBar * kWorldPerCanvas - kSpawnRoom;
  l.warningY = l.spawnY - 0.85f;
  l.groundY = -l.cameraSize + kGroundHeight;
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
