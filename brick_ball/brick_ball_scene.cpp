/*
 * Builds the whole play scene in code: camera, walls, block field, launcher, interface and game
 * controller. The builders create their objects and return or fill the references that later steps
 * need, and BuildPlayScene wires the results together. Positions come from the shared layout
 * constants, so walls, guide triggers, block slots and rocket columns line up only while they keep
 * using the same ones.
 */
#include "brick_ball/brick_ball_scene.h"

#include <string>

#include "brick_ball/brick_ball_art.h"
#include "brick_ball/brick_ball_data.h"
#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/brick_ball_templates.h"
#include "brick_ball/ctr_block.h"
#include "brick_ball/ctr_game.h"
#include "brick_ball/guide_line.h"
#include "brick_ball/play_manager.h"
#include "brick_ball/player.h"
#include "brick_ball/rocket.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/combo_effect.h"
#include "brick_ball/ui/ctr_ui.h"
#include "brick_ball/ui/hud_builder.h"
#include "runtime/art/palette.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/game_object.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/render/camera.h"
#include "runtime/render/line_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"

namespace mg::brickball {
namespace {

using namespace layout;

// Makes a box without a rigidbody, so it stays where it is put. Bounciness 1 and no friction send
// a ball back without losing speed. A bounce threshold of 0 makes shallow grazes bounce too; with
// a higher one a ball could end up sliding along the wall.
GameObject* Box(const std::string& name, Vec2 center, Vec2 size, const std::string& tag, int layer, bool trigger) {
  GameObject* obj = GameObject::Create(name);
  obj->tag = tag;
  obj->layer = layer;
  obj->transform()->SetPosition({center.x, center.y, 0});
  obj->AddComponent<BoxCollider2D>(BoxCollider2D::Def{
      .size = size, .isTrigger = trigger, .material = {.friction = 0, .bounciness = 1, .bounceThreshold = 0}});
  return obj;
}

// Hands the camera out through the pointer, which must not be null, and returns the shake
// component that CtrGame receives.
TiltCamera* BuildCamera(Camera** out) {
  GameObject* obj = GameObject::Create("Main Camera");
  obj->tag = "MainCamera";
  obj->transform()->SetPosition({0, 0.3f, -10});
  auto* camera = obj->AddComponent<Camera>();
  camera->backgroundColor = Color::Rgb(0x1f2a40);
  // The same size that rules::CameraSize gives for ratios from 0.55 up.
  camera->orthographicSize = 6.4f;
  *out = camera;
  return obj->AddComponent<TiltCamera>();
}

void BuildWalls() {
  const float t = kWallThickness, h = kTop - kFloor;
  // The drawn field ends at -4.213 - 0.3 = -4.513, above the solid floor at -4.9.
  const float fieldBottom = kLaunchY - 0.3f;
  GameObject* field = GameObject::Create("field");
  field->transform()->SetPosition({0, (kTop + fieldBottom) / 2, 1});
  field->transform()->SetLocalScale({2 * kHalfWidth, kTop - fieldBottom, 1});
  AddSprite(field, art::Field(), -5);
  for (int side = -1; side <= 1; side += 2) {
    // Each box is centred half a thickness outside the field, so the inner faces fall on x = -3.2
    // and 3.2. The extra 2 * t of height overlaps the top wall and the floor and leaves no gap in
    // the corners.
    GameObject* wall = Box(side < 0 ? "WallL" : "WallR", {side * (kHalfWidth + t / 2), (kTop + kFloor) / 2}, {t, h + 2 * t},
                           "Wall", 0, false);
    GameObject* rim = GameObject::Create("rim", wall->transform());
    // The strip covers 3.2 to 3.26 on its side, just outside the inner face, so a bouncing ball
    // meets its edge and does not overlap it.
    rim->transform()->SetPosition({side * (kHalfWidth + 0.03f), (kTop + fieldBottom) / 2, 0});
    rim->transform()->SetLocalScale({0.06f, kTop - fieldBottom, 1});
    AddSprite(rim, art::Wall(), -4, Color::Rgb(0x74b3ff));
  }
  GameObject* top = Box("WallT", {0, kTop + t / 2}, {2 * kHalfWidth + 2 * t, t}, "WallTop", 0, false);
  GameObject* rim = GameObject::Create("rim", top->transform());
  // Relative to the wall's centre at y = 5.5, so the strip runs from 5.0 to 5.06.
  rim->transform()->SetLocalPosition({0, -t / 2 + 0.03f, 0});
  rim->transform()->SetLocalScale({2 * kHalfWidth, 0.06f, 1});
  AddSprite(rim, art::Wall(), -4, Color::Rgb(0x74b3ff));
  Box("Floor", {0, kFloor - t / 2}, {2 * kHalfWidth + 2 * t, t}, "Floor", 0, false);
  // Returning balls are caught here; a ball that never touched anything passes through.
  Box("InTrigger", {0, (kCatchTop + kFloor) / 2}, {2 * kHalfWidth, kCatchTop - kFloor}, "InTrigger", 0, true);
  GameObject* line = GameObject::Create("launchLine");
  // Drawn at the catch zone's top and not at kLaunchY: a resting ball's underside is at -4.213 -
  // 0.12 = -4.333, so the ball appears to sit on the line at -4.35.
  line->transform()->SetPosition({0, kCatchTop, 0});
  line->transform()->SetLocalScale({2 * kHalfWidth, 0.03f, 1});
  AddSprite(line, art::Wall(), -4, Color::White().WithAlpha(0.35f));

  // The guide's walls: thin triggers on their own layers, inset by a ball's radius when they
  // start so that the preview bounces where a ball's centre does.
  struct Ray {
    const char* name;
    Vec2 center, size;
    int layer;
    SetTriggerPos::TriggerType type;
  };
  // The boxes are 0.2 thick and centred 0.1 outside, so their inner faces begin flush with the
  // walls. An inset of 0.12 then brings the side ones to x = -3.08 and 3.08.
  const Ray rays[] = {
      {"TriggerReal L", {-kHalfWidth - 0.1f, 0}, {0.2f, 20}, kRayLeftLayer, SetTriggerPos::TriggerType::Left},
      {"TriggerReal R", {kHalfWidth + 0.1f, 0}, {0.2f, 20}, kRayRightLayer, SetTriggerPos::TriggerType::Right},
      {"TriggerReal T", {0, kTop + 0.1f}, {2 * kHalfWidth + 1, 0.2f}, kRayTopLayer, SetTriggerPos::TriggerType::Top},
      // A bounce off a block's underside ends the preview at the launch line.
      {"TriggerReal B", {0, kCatchTop - 0.1f}, {2 * kHalfWidth + 1, 0.2f}, kRayTopLayer, SetTriggerPos::TriggerType::Bot},
  };
  for (const Ray& r : rays) {
    GameObject* obj = Box(r.name, r.center, r.size, "Untagged", r.layer, true);
    auto* inset = obj->AddComponent<SetTriggerPos>();
    inset->triggerType = r.type;
    inset->ballRadius = kBallRadius;
  }
}

void BuildField() {
  auto* field = GameObject::Create("CtrBlock")->AddComponent<CtrBlock>();
  // The order counts: index 0 is the top row, and each next anchor lies 0.9 lower, down to 4.45 -
  // 8.1 = -3.65.
  for (int k = 0; k < kRowAnchors; ++k) {
    GameObject* anchor = GameObject::Create("transfomY[" + std::to_string(k) + "]", field->transform());
    anchor->transform()->SetPosition({0, kFirstRowY - kSlotStep * static_cast<float>(k), 0});
    field->transfomY.push_back(anchor->transform());
  }
  GameObject* deadLine = GameObject::Create("gameOverLine", field->transform());
  // Halfway between the last two rows, at 4.45 - 0.9 * 8.5 = -3.2. A block on the row above ends
  // at -2.75 - 0.42 = -3.17, so it stays clear of the line.
  deadLine->transform()->SetPosition({0, kFirstRowY - kSlotStep * (kRowAnchors - 1.5f), 0});
  deadLine->transform()->SetLocalScale({2 * kHalfWidth, 0.04f, 1});
  AddSprite(deadLine, art::Wall(), -4, Color::Rgb(0xf0524f, 0.6f));
  // Slots run left to right from x = -2.7 to 2.7; an outer block's edge at 3.12 still clears the
  // wall at 3.2.
  for (int i = 0; i < kSlots; ++i) {
    GameObject* slot = GameObject::Create("firstTransform[" + std::to_string(i) + "]", field->transform());
    slot->transform()->SetPosition({-kSlotStep * (kSlots - 1) / 2.0f + kSlotStep * static_cast<float>(i), kFirstRowY, 0});
    field->firstTransform.push_back(slot->transform());
  }
  field->blockSprites = art::BlockSprites();
  GameObject::Create("CtrPool")->AddComponent<CtrPool>();
}

Player* BuildPlayer() {
  GameObject* obj = GameObject::Create("Player");
  obj->transform()->SetPosition({0, kLaunchY, 0});
  auto* player = obj->AddComponent<Player>();
  // The list follows the catalogue's order. The names must come from BallTemplate, as
  // RegisterTemplates registers the balls under those.
  for (const BallSkinData& skin : SkinCatalogue()) player->balls.push_back(BallTemplate(skin.id));

  GameObject* guideObj = GameObject::Create("guideLine", obj->transform());
  auto* guide = guideObj->AddComponent<GuideLine>();
  guide->distance = kGuideDistance;
  GameObject* lines = GameObject::Create("lines", guideObj->transform());
  // Pointers to the guide's four fields let one loop fill them, so their order here must match the
  // lr index.
  Ref<LineRenderer>* slots[] = {&guide->lr0, &guide->lr1, &guide->lr2, &guide->lr3};
  for (int i = 0; i < 4; ++i) {
    GameObject* l = GameObject::Create("lr" + std::to_string(i), lines->transform());
    auto* lr = l->AddComponent<LineRenderer>();
    // lr0 holds the whole path and is not drawn; the dotted segments lr1..lr3 are.
    lr->startWidth = lr->endWidth = i == 0 ? 0.0f : 0.1f;
    lr->startColor = lr->endColor = Color::White();
    lr->texture = art::GuideDot();
    lr->textureMode = LineRenderer::TextureMode::Tile;
    lr->tileLength = 0.2f;
    lr->sortingOrder = 4;
    *slots[i] = lr;
  }
  for (int i = 0; i < 2; ++i) {
    GameObject* dot = GameObject::Create("dots[" + std::to_string(i) + "]", lines->transform());
    dot->transform()->SetLocalScale({1.2f, 1.2f, 1});
    AddSprite(dot, art::Ball(), 4, Color::White().WithAlpha(0.8f));
    dot->SetActive(false);
    guide->dots.push_back(dot->transform());
  }
  player->guideLine = guide;

  GameObject* center = GameObject::Create("center", obj->transform());
  AddSprite(center, art::Ball(), 5);
  player->center = center;

  // Has no parent, so it does not move along with the launcher. Its colour has alpha 0, which
  // keeps it invisible until something raises it.
  GameObject* plus = GameObject::Create("textGetBallCount");
  auto* plusText = plus->AddComponent<TextMesh>();
  plusText->fontSize = 40;
  plusText->characterSize = 0.12f;
  plusText->fontStyle = FontStyle::Bold;
  plusText->color = palette::kSuccess.WithAlpha(0);
  plusText->sortingOrder = 9;
  player->textGetBallCount = plusText;
  return player;
}

TextMesh* BuildBallCount() {
  GameObject* obj = GameObject::Create("textBallCount");
  // Lies under the drawn line, at -4.213 - 0.42 = -4.633.
  obj->transform()->SetPosition({0, kLaunchY - 0.42f, 0});
  auto* text = obj->AddComponent<TextMesh>();
  text->text = "x1";
  text->fontSize = 40;
  text->characterSize = 0.09f;
  text->fontStyle = FontStyle::Bold;
  text->color = Color::White();
  text->sortingOrder = 9;
  return text;
}

// One launch column per block slot, each with its arrow just above the launcher's line.
void BuildRocketColumns(ButtonRocket* rocket) {
  // Without the button or its area there is nowhere to store the columns, so none are made.
  if (!rocket || !rocket->rocketArea) return;
  GameObject* columns = GameObject::Create("rocketColumns");
  for (int i = 0; i < kSlots; ++i) {
    // The same formula as the slots in BuildField; if only one of them changes, the columns no
    // longer run through the blocks.
    float x = -kSlotStep * (kSlots - 1) / 2.0f + kSlotStep * static_cast<float>(i);
    GameObject* pos = GameObject::Create("rokectShotPos[" + std::to_string(i) + "]", columns->transform());
    pos->transform()->SetPosition({x, kLaunchY, 0});
    // Index i must mean the same column here and in the arrow list, so both are filled in one
    // pass.
    rocket->rokectShotPos.push_back(pos->transform());
    GameObject* arrow = GameObject::Create("arrow[" + std::to_string(i) + "]", columns->transform());
    arrow->transform()->SetPosition({x, kLaunchY + 0.6f, 0});
    rocket->rocketArea->arrow.push_back(AddSprite(arrow, art::RocketArrow(), 12, Color::White().WithAlpha(0.25f)));
    arrow->SetActive(false);
  }
}

}  // namespace

// The layer rules are set before the scene's objects exist. The rest follows the references: the
// HUD needs the camera, the drag control needs the player's guide line, and CtrGame takes the
// game-over screen and the shake camera.
void BuildPlayScene() {
  SoundList::Register();
  SetUpLayers();
  SoundManager::Instance();
  PlayManager::Instance();
  Camera* camera = nullptr;
  TiltCamera* shake = BuildCamera(&camera);
  BuildWalls();
  BuildField();
  Player* player = BuildPlayer();
  HudParts hud = BuildHud(camera);
  // Used without a null check, as is aimArea below, so BuildHud has to fill both.
  hud.ui->textBallCount = BuildBallCount();
  BuildRocketColumns(hud.ui->buttonRocket.Get());
  auto* aim = hud.aimArea->gameObject()->AddComponent<DragRotation>();
  aim->playerCenter = player->guideLine->transform();

  GameObject* gameObj = GameObject::Create("CtrGame");
  auto* game = gameObj->AddComponent<CtrGame>();
  game->audio = gameObj->AddComponent<AudioSource>();
  // The source makes no sound on its own at start; the hit clip is kept on the game component, not
  // on the source.
  game->audio->playOnAwake = false;
  game->clip = AudioClips::Load(std::string(Data::path_sound) + "ball_hit");
  game->gameOverUIObj = hud.gameOverUIObj;
  game->tiltCamera = shake;
}

}  // namespace mg::brickball
