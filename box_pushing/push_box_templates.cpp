/*
 * Builds the object trees of the box-pushing game in code: the units, the push effect and the
 * complete level screen, each by a function registered under a template path. The stage builder
 * creates the controller first, then the board's parents and the canvas, and stores in the
 * controller the widgets it has to change later. Buttons reach the controller through a pointer
 * captured in their callbacks. Units are not part of the stage tree; the controller gets only
 * their template paths. RegisterPushBoxTemplates has to run before any of these paths is used.
 */
#include "box_pushing/push_box_templates.h"

#include "box_pushing/bang_effect.h"
#include "box_pushing/box.h"
#include "box_pushing/button_lock_interval.h"
#include "box_pushing/destroy_on_play_over.h"
#include "box_pushing/focus_ui.h"
#include "box_pushing/ground.h"
#include "box_pushing/joystick.h"
#include "box_pushing/level_select_popup.h"
#include "box_pushing/push_box_art.h"
#include "box_pushing/push_box_game.h"
#include "box_pushing/role.h"
#include "box_pushing/win_effect.h"
#include "box_pushing/window_tween.h"
#include "lobby/widgets.h"
#include "runtime/art/palette.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/synth/sfx.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {
namespace {

// Stage UI draws under the lobby's canvases, so the stage built behind the lobby stays hidden.
constexpr int kStageCanvasOrder = -40;

// The picture goes on a child object, so it can be shifted or scaled without moving the unit that
// owns it. The renderer is returned for callers that swap or animate the sprite.
SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, Sprite sprite, const std::string& layer = "Default",
                          int order = 0) {
  GameObject* obj = GameObject::Create(name, parent->transform());
  auto* sr = obj->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingLayerName = layer;
  sr->sortingOrder = order;
  return sr;
}

AudioSource* AddSound(GameObject* obj, const std::string& path) {
  auto* source = obj->AddComponent<AudioSource>();
  // Off, so that building a level full of boxes stays silent; the owner plays the clip when
  // something happens.
  source->playOnAwake = false;
  source->clip = AudioClips::Load(path);
  return source;
}

// Walls and targets need no class of their own: a plain UnitBase is told here which type it is,
// whereas boxes and the role bring their own component.
GameObject* MakeBlock(Transform* parent) {
  GameObject* obj = GameObject::Create("Block", parent);
  obj->AddComponent<UnitBase>()->_unitType = EUnitType::BLOCK;
  AddSprite(obj, "Sprite", art::Wall());
  return obj;
}

GameObject* MakeTarget(Transform* parent) {
  GameObject* obj = GameObject::Create("Target", parent);
  obj->AddComponent<UnitBase>()->_unitType = EUnitType::TARGET;
  // Orders in the Ground layer are -1000 for the backdrop, 0 for the floor and 1 for this mark, so
  // the mark shows on top of its floor tile.
  AddSprite(obj, "Sprite", art::TargetMark(), "Ground", 1);
  return obj;
}

// Has no UnitBase, unlike the walls, targets, boxes and role: a floor tile is only a picture, so
// its sprite can sit on the root object itself.
GameObject* MakeFloor(Transform* parent) {
  GameObject* obj = GameObject::Create("Floor", parent);
  auto* sr = obj->AddComponent<SpriteRenderer>();
  sr->sprite = art::Floor();
  sr->sortingLayerName = "Ground";
  sr->sortingOrder = 0;
  return obj;
}

GameObject* MakeBox(Transform* parent) {
  GameObject* obj = GameObject::Create("Box", parent);
  auto* box = obj->AddComponent<Box>();
  box->_img = AddSprite(obj, "Sprite", art::Crate(false));
  // Entry 0 is the picture the box starts with, and entry 1 is its alternative; swapping them
  // would no longer match the starting sprite.
  box->_imgSprites = {art::Crate(false), art::Crate(true)};
  box->_bangEffPrefab = paths::kBangEffect;
  box->_moveAudio = AddSound(obj, paths::kPushSound);
  return obj;
}

GameObject* MakeRole(Transform* parent) {
  GameObject* obj = GameObject::Create("Role", parent);
  auto* role = obj->AddComponent<Role>();
  AddSprite(obj, "Sprite", art::Role(EDir::DOWN));
  // One picture per direction in the order up, down, left, right, the same order the arrow buttons
  // use for 0 to 3. The starting sprite above is the second entry.
  role->_faceSprites = {art::Role(EDir::UP), art::Role(EDir::DOWN), art::Role(EDir::LEFT), art::Role(EDir::RIGHT)};
  role->_bootAudio = AddSound(obj, paths::kStepSound);
  return obj;
}

GameObject* MakeBangEffect(Transform* parent) {
  GameObject* obj = GameObject::Create("BangEffect", parent);
  auto* burst = obj->AddComponent<BangEffect>();
  // Above every unit: the effect belongs to the box but must not be covered by its neighbours.
  burst->glow = AddSprite(obj, "Glow", art::Glow(), "Default", 10000);
  // One order above the glow, so the stars are drawn over it.
  for (int i = 0; i < 6; ++i) burst->stars.emplace_back(AddSprite(obj, "Star" + std::to_string(i), art::Star(), "Default", 10001));
  auto* over = obj->AddComponent<DestroyOnPlayOver>();
  // Refers to the burst, which is why that component is added first.
  over->fragmentParticles = burst;
  over->time = 1;
  return obj;
}

// For buttons that show an icon and no label; buttons with text call ui::MakeButton directly.
Button* IconButton(Transform* parent, const std::string& name, ui::RectDef rect, Icon icon, Color color,
                   std::function<void()> onClick) {
  return ui::MakeButton(parent, name, {.rect = rect, .color = color, .icon = icon, .onClick = std::move(onClick)});
}

// Where a rectangle is written out in full, its pairs are lower anchor, upper anchor, pivot,
// position and size. A size of 0 between stretched anchors means as large as the anchored span.
void BuildControls(PushBoxGame* game, Transform* canvas) {
  // Everything in the bottom band under the board: the tallest level's walls come down to 340
  // reference pixels above the bottom edge at 9:16 and to about 295 on a 3:4 tablet, so no
  // control may rise higher than that. One
  // group holds the stick and the arrows, so the keyboard player sees neither.
  RectTransform* controls = ui::MakeRect(canvas, "_uiCG", ui::Fill());
  game->_uiCG = controls->gameObject()->AddComponent<CanvasGroup>();

  // The stick: the whole lower screen takes the drag; the ring follows the press. Its pivot
  // is its centre, so the press lands in the middle of the ring and the knob rests there.
  RectTransform* area = ui::MakeRect(controls, "stickArea", {{0, 0}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* areaImage = area->gameObject()->AddComponent<UiImage>();
  // Clear, because the area reaches 62 percent up the canvas and would otherwise cover part of the
  // board.
  areaImage->color = Color::Clear();
  auto* stick = area->gameObject()->AddComponent<Joystick>();
  // Anchored to the lower left corner by its centre: at height 153 and 240 tall it rests between
  // 33 and 273 units above the bottom edge, below the 295 limit.
  UiImage* ring = ui::MakeImage(area, "stickBorder", {.rect = {{0, 0}, {0, 0}, {0.5f, 0.5f}, {190, 153}, {240, 240}},
                                                      .sprite = art::StickRing()});
  // The group fades the ring together with the knob, which is its child.
  ring->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // As a child of the ring the knob travels with it, and its position is an offset from the ring's
  // centre, zero at rest.
  UiImage* knob = ui::MakeImage(ring->transform(), "stick", {.rect = ui::At({0, 0}, {112, 112}), .sprite = art::StickKnob()});
  stick->stickBorder = ring->transform();
  stick->stick = knob->transform();
  game->_stick = stick;

  // Arrow buttons in the keyboard's inverted T: low enough to leave the board clear.
  RectTransform* pad = ui::MakeRect(controls, "arrowPad", ui::Anchored({1, 0}, {-30, 24}, {392, 258}));
  const Color c = palette::kSecondaryButton;
  // The pad's size follows from this one: three buttons and two gaps of 10 make 392 across, two
  // buttons and one gap make 258 in height. The offsets 134 and 67 are a full and a half step of
  // 124 + 10. With its lower edge at 24 the pad ends at 282, below the 295 limit, so larger
  // buttons need the whole sum done again.
  const Vec2 size{124, 124};
  // The number is the direction code handed to OnClickArrow: 0 up, 1 down, 2 left, 3 right.
  IconButton(pad, "upBtn", ui::At({0, 67}, size), Icon::ArrowUp, c, [game] { game->OnClickArrow(0); });
  IconButton(pad, "downBtn", ui::At({0, -67}, size), Icon::ArrowDown, c, [game] { game->OnClickArrow(1); });
  IconButton(pad, "leftBtn", ui::At({-134, -67}, size), Icon::ArrowLeft, c, [game] { game->OnClickArrow(2); });
  IconButton(pad, "rightBtn", ui::At({134, -67}, size), Icon::ArrowRight, c, [game] { game->OnClickArrow(3); });
}

void BuildTopBar(PushBoxGame* game, Transform* canvas) {
  // As wide as the canvas, so the corner buttons stay on screens narrower than 9:16.
  RectTransform* top = ui::MakeRect(canvas, "topBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 160}});
  // Centred between the level button and the gear on the narrowest canvas (1080 units); a
  // longer title shrinks (best fit) instead of running under the gear.
  // Light on the stage's own floor, outlined so the counters read over any part of it.
  Text* title = ui::MakeText(top, "titleText", {.rect = ui::At({0, 0}, {360, 140}), .text = "第1关", .fontSize = 80,
                                                .color = palette::kTextLight, .style = FontStyle::Bold,
                                                .outline = palette::kTextDark});
  title->horizontalOverflow = HorizontalWrapMode::Overflow;
  game->titleText = title;
  // Home at the top left, as in every game of the collection; undo at the other corner.
  IconButton(top, "backMenuBtn", ui::Anchored({0, 0.5f}, {50, 0}, {140, 140}), Icon::Home, ui::ButtonColor(ui::ButtonRole::Home),
             [game] { game->OnClickBackMenu(); });
  // On a canvas 1080 units wide this button covers 210 to 350 and the gear 730 to 870, while the
  // title takes 360 to 720. That leaves 10 units on each side, so widening either button means
  // narrowing the title.
  ui::MakeButton(top, "levelsBtn", {.rect = ui::Anchored({0, 0.5f}, {210, 0}, {140, 140}), .label = "选关",
                                    .fontSize = 44, .color = palette::kSecondaryButton,
                                    .onClick = [game] { game->OnClickLevelSelect(); }});
  IconButton(top, "settingBtn", ui::Anchored({1, 0.5f}, {-210, 0}, {140, 140}), Icon::Gear, palette::kSecondaryButton,
             [game] { game->OnClickSoundSettings(); });
  // Of the buttons in the two bars, the controller keeps only this one and the hint button,
  // because their look changes during play.
  game->revokeBtn = IconButton(top, "revokeBtn", ui::Anchored({1, 0.5f}, {-50, 0}, {140, 140}), Icon::Undo,
                               palette::kTitleBand, [game] { game->OnClickRevoke(); });

  // Under the top bar: restart and hint on the left, the counters on the right.
  RectTransform* tools = ui::MakeRect(canvas, "toolBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -236}, {0, 110}});
  // The top bar covers 60 to 220 units below the upper edge and this row starts at 236, so a
  // taller top bar would soon run into it.
  ui::MakeButton(tools, "restartBtn", {.rect = ui::Anchored({0, 0.5f}, {50, 0}, {220, 100}), .label = "重来",
                                       .fontSize = 46, .color = palette::kSecondaryButton, .icon = Icon::Restart,
                                       .onClick = [game] { game->OnClickRestart(); }});
  game->hintBtn = ui::MakeButton(tools, "hintBtn", {.rect = ui::Anchored({0, 0.5f}, {290, 0}, {200, 100}), .label = "提示",
                                    .fontSize = 46, .color = palette::kCoinGoldDark,
                                    .onClick = [game] { game->OnClickHint(); }});
  // Aligned to the right margin, so growing numbers extend to the left. On a 1080 canvas the text
  // has 570 to 1030, and the hint button ends at 490.
  game->stepText = ui::MakeText(tools, "stepText", {.rect = ui::Anchored({1, 0.5f}, {-50, 0}, {460, 100}),
                                                    .text = "步数 0  推动 0", .fontSize = 44,
                                                    .color = palette::kTextLight, .alignment = TextAnchor::MiddleRight,
                                                    .style = FontStyle::Bold, .outline = palette::kTextDark});
}

void BuildWinPanel(PushBoxGame* game, Transform* canvas) {
  // Covers the whole canvas and catches the pointer, so the controls and the top bar cannot be
  // pressed while the panel is up.
  UiImage* dim = ui::MakeImage(canvas, "winPanel", {.rect = ui::Fill(), .color = Color{0, 0, 0, 0.55f}, .raycastTarget = true});
  GameObject* panel = dim->gameObject();
  game->winPanel = panel;
  // Positions inside the card count from its centre, so its edges lie at 450 above and below. The
  // lowest row, at -320 and 130 tall, ends at -385 and leaves a margin of 65.
  UiImage* card = ui::MakeImage(panel->transform(), "card", {.rect = ui::At({0, 80}, {860, 900}),
                                                             .sprite = ui::PanelSprite(), .type = UiImage::Type::Sliced});
  Transform* body = card->transform();
  // Sits on the panel rather than on the card, so it is inactive along with the panel until the
  // level is won.
  auto* effect = panel->AddComponent<WinEffect>();
  // The glow first, so the band and the stars draw over it.
  effect->glow = ui::MakeImage(body, "winGlow", {.rect = ui::At({0, 200}, {520, 520}), .sprite = art::Glow()})->transform();
  ui::MakeTitleBand(body, "恭喜过关");
  // Left, middle, right. The middle star is larger, 170 against 130, and 30 units higher, which
  // makes the three form an arc.
  effect->stars = {
      ui::MakeImage(body, "star0", {.rect = ui::At({-230, 180}, {130, 130}), .sprite = ui::IconSprite(Icon::Star)})->transform(),
      ui::MakeImage(body, "star1", {.rect = ui::At({0, 210}, {170, 170}), .sprite = ui::IconSprite(Icon::Star)})->transform(),
      ui::MakeImage(body, "star2", {.rect = ui::At({230, 180}, {130, 130}), .sprite = ui::IconSprite(Icon::Star)})->transform()};
  ui::MakeImage(body, "coinIcon", {.rect = ui::At({-120, 30}, {110, 110}), .sprite = ui::CoinSprite()});
  // Left-aligned, so the amount begins next to the coin whatever its number of digits: the coin
  // ends at -65 and the text starts at -40.
  game->winGoldText = ui::MakeText(body, "winGoldText", {.rect = ui::At({110, 30}, {300, 120}), .text = "+ 0",
                                                         .fontSize = 80, .alignment = TextAnchor::MiddleLeft,
                                                         .style = FontStyle::Bold});
  Button* next = ui::MakeButton(body, "nextLevelBtn", {.rect = ui::At({0, -140}, {560, 150}), .label = "下一关",
                                                       .fontSize = 60, .onClick = [game] { game->OnClickNextLevel(); }});
  game->nextLevelBtn = next;
  next->gameObject()->AddComponent<ButtonLockInterval>()->LockCD = 2;
  // Focus goes here and not to share or exit, so a keyboard player's confirm key leads on to the
  // next level.
  next->gameObject()->AddComponent<FocusUI>();
  // A row that closes up when the share button is hidden (no host to share with).
  RectTransform* row = ui::MakeRect(body, "winButtons", ui::At({0, -320}, {560, 130}));
  auto* rowLayout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Two buttons of 270 and this gap fill the row's 560 exactly. Without forced expansion a button
  // left alone keeps its width and is centred instead of being stretched.
  rowLayout->spacing = 20;
  rowLayout->childAlignment = TextAnchor::MiddleCenter;
  rowLayout->childForceExpandWidth = false;
  rowLayout->childForceExpandHeight = false;
  // The position in the rectangle has no effect here or on the exit button, since the layout group
  // places both; only the size counts.
  Button* share = ui::MakeButton(row, "shareBtn", {.rect = ui::At({0, 0}, {270, 130}), .label = "分享",
                                                   .fontSize = 52, .role = ui::ButtonRole::Secondary,
                                                   .icon = Icon::Share, .onClick = [game] { game->OnClickShareLevel(); }});
  // The object is kept rather than the button, because hiding the whole object is what takes it
  // out of the row.
  game->shareBtnObj = share->gameObject();
  ui::MakeButton(row, "winExitBtn", {.rect = ui::At({0, 0}, {270, 130}), .label = "退出", .fontSize = 52,
                                     .role = ui::ButtonRole::Home, .onClick = [game] { game->OnClickWinExit(); }});
  auto* tween = panel->AddComponent<WindowTween>();
  // Only the card grows, from 0.6 of its size; scaling the panel would shrink the dimming too and
  // uncover the edges of the screen.
  tween->tweenTarget = card->transform();
  tween->startScale = {0.6f, 0.6f, 1};
  // A fresh stage starts with the panel hidden, and the controller shows it through winPanel.
  panel->SetActive(false);
}

GameObject* MakeStage(Transform* parent) {
  GameObject* root = GameObject::Create("PushBoxGame", parent);
  // Comes before the canvas, because the builders below store widgets in it and their callbacks
  // capture this pointer.
  auto* game = root->AddComponent<PushBoxGame>();
  // These are paths and not objects, so the unit templates may be registered before or after the
  // stage, as long as they are known when a level makes its units.
  game->rolePrefab = paths::kRole;
  game->blockPrefab = paths::kBlock;
  game->boxPrefab = paths::kBox;
  game->targetPrefab = paths::kTarget;
  game->floorPrefab = paths::kFloor;
  // On the stage root and not on the win panel, so the sound does not depend on the panel being
  // active.
  game->winAudio = AddSound(root, paths::kWinSound);

  GameObject* ground = GameObject::Create("Ground", root->transform());
  auto* backdrop = ground->AddComponent<SpriteRenderer>();
  backdrop->sprite = art::Backdrop();
  backdrop->sortingLayerName = "Ground";
  // Far below the floor's 0, which leaves room for other ground sprites in between.
  backdrop->sortingOrder = -1000;
  ground->AddComponent<Ground>();

  GameObject* mapcontext = GameObject::Create("_mapcontext", root->transform());
  // Nested, so moving or scaling _mapcontext takes _elements and everything in it along, while the
  // backdrop, a child of the root, stays where it is.
  GameObject* elements = GameObject::Create("_elements", mapcontext->transform());
  game->_mapcontext = mapcontext->transform();
  game->_elements = elements->transform();

  // Hangs under the stage root, so the level's controls and panels go away together with the
  // level.
  Canvas* canvas = CreateCanvas({.name = "StageCanvas", .sortingOrder = kStageCanvasOrder}, root->transform());
  BuildControls(game, canvas->transform());
  BuildTopBar(game, canvas->transform());
  // Built last so that it is drawn over the controls and both bars.
  BuildWinPanel(game, canvas->transform());
  return root;
}

}  // namespace

void RegisterPushBoxTemplates() {
  // The role, box and stage builders load their clips by these same paths, so the sounds have to
  // be registered before any of those templates is built.
  AudioClips::Register(paths::kStepSound, [] { return MakeSfx(Sfx::Step); });
  AudioClips::Register(paths::kPushSound, [] { return MakeSfx(Sfx::Push); });
  AudioClips::Register(paths::kWinSound, [] { return MakeSfx(Sfx::WinFanfare); });
  Engine& engine = Engine::Current();
  // The unit, effect and stage builders are local to this source file, so the path registered here
  // is the only way other code can reach them.
  engine.RegisterTemplate(paths::kRole, MakeRole);
  engine.RegisterTemplate(paths::kBlock, MakeBlock);
  engine.RegisterTemplate(paths::kBox, MakeBox);
  engine.RegisterTemplate(paths::kTarget, MakeTarget);
  engine.RegisterTemplate(paths::kFloor, MakeFloor);
  engine.RegisterTemplate(paths::kBangEffect, MakeBangEffect);
  engine.RegisterTemplate(paths::kStage, MakeStage);
  // The popup's path comes from its own class and its builder is defined with it; registering it
  // here lets one call set up everything the game opens by path.
  engine.RegisterTemplate(LevelSelectPopup::kPath, BuildLevelSelectPopup);
}

}  // namespace mg::pushbox
