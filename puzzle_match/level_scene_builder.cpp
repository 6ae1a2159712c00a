/*
 * Builds the level map: a background canvas, then a main canvas with the scrolling path between a
 * top and a bottom bar. The LevelScene component is created first because the button handlers and
 * the scroller hold its pointer, and its widget fields are filled in as the parts are made.
 * BuildPath reads the stored progress once, so locks, stars and the highlighted level show the
 * state at build time.
 */
#include <cmath>
#include <string>

#include "lobby/widgets.h"
#include "puzzle_match/game_scene_builder.h"
#include "puzzle_match/level_progress.h"
#include "puzzle_match/level_scene.h"
#include "runtime/art/ui_kit.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_library.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::puzzlematch {
namespace {

// Each bar height is used twice, for the bar itself and for the viewport's inset, so the clipped
// path ends where the bars begin.
constexpr float kTopBar = 230;
constexpr float kBottomBar = 220;
// A level's stars arch over its button, clear of its top edge (80 above the centre) and below
// the next button, which sits only 70 higher and barely to the side where the path turns.
constexpr float kButtonSize = 160;
constexpr float kDotSize = 28;
constexpr float kStarSize = 44;
constexpr float kStarStep = 48;
// From the middle star's centre to the outer edge of a side star: 48 + 22 = 70.
constexpr float kStarsHalfWidth = kStarStep + kStarSize / 2;
// This and kStarsTop are heights above the button's centre. Their gap of 52 holds a star of 44 and
// leaves 8 for the arch.
constexpr float kStarsBottom = 84;
constexpr float kStarsTop = 136;

Sprite MapBackground() {
  return SpriteLibrary::Instance().GetOrCreate("pm.map.background", [] {
    return MakeGradient(270, 480, Color::Rgb(0x7ed6a5), Color::Rgb(0xc9f2d9));
  });
}

// Sideways offset from the content's centre line, swinging up to 300 each way and repeating after
// about 8.4 levels. Level 1 is at 0 and level 3 near 299. With half a button added it stays inside
// the content's width of 1000.
float NodeX(int level) { return std::sin(static_cast<float>(level - 1) * 0.75f) * 300; }

// Returns the number's text, not the pill around it, so the caller can keep it for updates.
Text* Counter(Transform* bar, const std::string& name, Vec2 pos, Sprite icon) {
  UiImage* pill = ui::MakeImage(bar, name + "Pill", {.rect = ui::Anchored({0.5f, 0.5f}, pos, {300, 100}),
                                                     .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.85f}),
                                                     .type = UiImage::Type::Sliced});
  ui::MakeImage(pill->transform(), "Icon", {.rect = ui::At({-105, 0}, {90, 90}), .sprite = icon});
  return ui::MakeText(pill->transform(), name, {.rect = ui::At({40, 0}, {200, 90}), .text = "0", .fontSize = 48,
                                                .style = FontStyle::Bold});
}

void BuildPath(LevelScene* scene, RectTransform* content) {
  // Stops one short of the last level because each run of dots needs a next level to lead to. The
  // three dots sit at a quarter, half and three quarters of the way.
  for (int level = 1; level < kLevelCount; ++level)
    for (int k = 1; k <= 3; ++k) {
      float t = static_cast<float>(k) / 4;
      Vec2 at{NodeX(level) + (NodeX(level + 1) - NodeX(level)) * t, LevelScene::NodeY(level) + LevelScene::kNodeSpacing * t};
      // A dot under the stars of the level below would read as a fourth, grey star.
      // Both sit on their bottom edge: heights from the dot's centre to the button's.
      float aboveButton = at.y + kDotSize / 2 - (LevelScene::NodeY(level) + kButtonSize / 2);
      // Only the third dot can meet the stars: its height is 172.5 + 14 - 80 = 106.5, inside 70 to
      // 150, while the second reaches 49. It is dropped only where the path is steep. From level 3
      // to 4 it is about 49 to the side, under the limit of 84, and goes; from level 1 to 2 it is
      // about 153 away and stays. A locked level shows no stars, so its dots all stay.
      if (IsUnlocked(level) && std::abs(at.x - NodeX(level)) < kStarsHalfWidth + kDotSize / 2 &&
          aboveButton > kStarsBottom - kDotSize / 2 && aboveButton < kStarsTop + kDotSize / 2)
        continue;
      ui::MakeImage(content, "pathDot", {.rect = ui::Anchored({0.5f, 0}, at, {kDotSize, kDotSize}), .sprite = ui::CircleSprite(Color{1, 1, 1, 0.8f})});
    }
  int next = NextLevel();
  for (int level = 1; level <= kLevelCount; ++level) {
    bool unlocked = IsUnlocked(level);
    int stars = StoredStars(level);
    // Locked is tested first, then the next level to play. Once the last level is won, NextLevel
    // is 61, so no button gets the highlight or the pulse below.
    Color color = !unlocked ? palette::kDisabled : level == next ? palette::kTitleBand : palette::kPrimaryButton;
    Vec2 at{NodeX(level), LevelScene::NodeY(level)};
    // The name counts from 0, matching the button's place in the scene's levelBtns: level 1 is
    // levelBtns[0].
    std::string name = "levelBtns[" + std::to_string(level - 1) + "]";
    // Locked buttons get the handler too; OnClickLevelButton answers them with an alert.
    Button* btn = ui::MakeButton(content, name, {.rect = ui::Anchored({0.5f, 0}, at, {kButtonSize, kButtonSize}),
                                                 .label = unlocked ? std::to_string(level) : "", .fontSize = 64, .color = color,
                                                 .icon = unlocked ? std::nullopt : std::optional<Icon>(Icon::Lock),
                                                 .onClick = [scene, level] { scene->OnClickLevelButton(level); }});
    // Not dimmed while it waits half under a bar (see ShowVisibleLevels).
    btn->colors.disabledColor = Color::White();
    scene->levelBtns.push_back(btn);
    if (level == next) DOScale(btn->transform(), 1.1f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    if (!unlocked) continue;
    for (int i = 0; i < 3; ++i) {
      // Side stars are centred at 84 + 22 = 106 and the middle one at 136 - 22 = 114, with x at
      // -48, 0 and 48.
      Vec2 s{-kStarStep + kStarStep * static_cast<float>(i), i == 1 ? kStarsTop - kStarSize / 2 : kStarsBottom + kStarSize / 2};
      ui::MakeImage(btn->transform(), "star" + std::to_string(i),
                    {.rect = ui::At(s, {kStarSize, kStarSize}), .sprite = i < stars ? ui::IconSprite(Icon::Star) : ui::IconSprite(Icon::Star, palette::kDisabled)});
    }
  }
}

}  // namespace

// The bars cover the path where it scrolls under them, and take the touches there.
void BuildLevelScene() {
  Canvas* bg = CreateCanvas({.name = "LevelBGCanvas", .sortingOrder = -10});
  ui::MakeImage(bg->transform(), "Background", {.rect = ui::Fill(), .sprite = MapBackground()});

  Canvas* canvas = CreateCanvas({.name = "LevelCanvas"});
  Transform* root = canvas->transform();
  auto* scene = GameObject::Create("LevelScene")->AddComponent<LevelScene>();
  scene->canvas = canvas;

  RectTransform* viewport = ui::MakeRect(root, "viewport", ui::Fill());
  viewport->SetOffsetMin({0, kBottomBar});
  viewport->SetOffsetMax({0, -kTopBar});
  // An invisible image that still takes touches, so a drag that starts between the buttons reaches
  // the MapScroller on the same object.
  auto* hit = viewport->gameObject()->AddComponent<UiImage>();
  hit->color = Color{1, 1, 1, 0};
  hit->raycastTarget = true;
  viewport->gameObject()->AddComponent<MapScroller>()->scene = scene;
  viewport->gameObject()->AddComponent<RectMask2D>();
  scene->viewport = viewport;
  // 220 + 59 * 230 + 260 = 14050. The last 260 leave room for the top level's button and its
  // stars.
  float height = LevelScene::NodeY(kLevelCount) + 260;
  // Anchor and pivot are both at the bottom, so y 0 shows the start of the path and negative
  // values show later levels. The clamp in LevelScene::Scroll depends on this.
  scene->content = ui::MakeRect(viewport, "content", {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                      .pos = {0, 0}, .size = {1000, height}});
  BuildPath(scene, scene->content);

  RectTransform* top = ui::MakeImage(root, "topBar", {.rect = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, kTopBar}},
                                                      .sprite = ui::RoundedSprite(Color::Rgb(0x5fc98f)),
                                                      .type = UiImage::Type::Sliced, .raycastTarget = true})
                           ->rectTransform();
  // In the corner, as in every game, also where a wide window widens the bar.
  ui::MakeButton(top, "backBtn", {.rect = ui::Anchored({0, 0.5f}, {35, -10}, {150, 150}), .role = ui::ButtonRole::Home,
                                  .icon = Icon::Home, .onClick = [scene] { scene->OnBackButtonPressed(); }});
  scene->livesText = Counter(top, "livesText", {-150, -10}, ui::IconSprite(Icon::Heart));
  scene->livesTimerText = ui::MakeText(top, "livesTimerText", {.rect = ui::Anchored({0.5f, 0.5f}, {-150, -85}, {300, 50}),
                                                               .fontSize = 38, .style = FontStyle::Bold});
  scene->coinText = Counter(top, "coinText", {220, -10}, ui::CoinSprite());
  // Lets a long number run past its box.
  for (Text* t : {scene->livesText, scene->livesTimerText, scene->coinText}) t->horizontalOverflow = HorizontalWrapMode::Overflow;

  ui::MakeImage(root, "bottomBar", {.rect = {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, kBottomBar}}, .color = Color::Rgb(0xb5ebcb),
                                     .raycastTarget = true});
  // Made after the bottom bar and on the same parent, so it lies over the bar and gets its own
  // presses. It spans heights 40 to 190 of the bar's 220.
  ui::MakeButton(root, "challengeBtn", {.rect = ui::Anchored({0.5f, 0}, {0, 40}, {560, 150}), .label = "挑战模式",
                                        .fontSize = 56, .color = palette::kSecondaryButton, .icon = Icon::Trophy,
                                        .onClick = [scene] { scene->OnClickChallenge(); }});
}

}  // namespace mg::puzzlematch
