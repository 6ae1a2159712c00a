/*
 * Holds the factories for the objects the game spawns and registers them with the engine under
 * their template names. A factory builds the object tree, adds colliders and pictures, and links
 * the parts into the component's fields, so the component need not search for them. What collides
 * with what depends on two things together: the layer a factory assigns and the layer pairs that
 * SetUpLayers switches off. AddSprite is shared with the scene builder.
 */
#include "brick_ball/brick_ball_templates.h"

#include "brick_ball/ball.h"
#include "brick_ball/block_base.h"
#include "brick_ball/block_group.h"
#include "brick_ball/brick_ball_art.h"
#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/fx_replay.h"
#include "brick_ball/rocket.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/ui/combo_effect.h"
#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/layers.h"
#include "runtime/physics/box_collider2d.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/physics2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/text_mesh.h"
#include "runtime/ui/rect_transform.h"

namespace mg::brickball {
namespace {

using namespace layout;

// Sorting orders of the field, back to front.
constexpr int kOrderShadow = 1, kOrderBlock = 2, kOrderLabel = 3, kOrderBall = 5, kOrderFx = 6, kOrderCombo = 8;

// With one burst at time 0 and no steady rate, a play emits all count particles at once. Speed and
// size vary between half and the full value: a speed of 4 gives 2 to 4.
ParticleEmitter* AddBurst(GameObject* obj, int count, Color color, float size, float speed, bool replay) {
  auto* fx = obj->AddComponent<ParticleEmitter>();
  fx->loop = false;
  fx->playOnAwake = false;
  fx->duration = 0.5f;
  fx->rateOverTime = 0;
  fx->bursts = {{0, count}};
  fx->startLifetime = {0.25f, 0.5f};
  fx->startSpeed = {speed * 0.5f, speed};
  fx->startSize = {size * 0.5f, size};
  fx->startColor = color;
  // Both ends are white and only the alpha falls, so the burst fades out without changing its
  // tint.
  fx->colorOverLifetime = Gradient::Between(Color::White(), Color::White().WithAlpha(0));
  fx->sortingOrder = kOrderFx;
  // Only the standalone effects from MakeFx ask for this. Bursts inside a block do without it,
  // since the block holds their emitter in a field.
  if (replay) obj->AddComponent<FxReplay>()->emitter = fx;
  return fx;
}

// Skins differ in the picture alone; body and collider are the same for all of them, so the choice
// of skin does not change the flight. Gravity is off, which keeps the path straight between hits,
// and bullet mode sweeps the path so that a fast ball does not jump through a collider.
GameObject* MakeBall(Transform* parent, Sprite look) {
  GameObject* obj = GameObject::Create("Ball", parent);
  obj->tag = "Ball";
  obj->layer = kBallLayer;
  // An impulse of 1 gives the launch speed.
  auto* rb = obj->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1.0f / Ball::kLaunchSpeed,
                                                             .gravityScale = 0,
                                                             .angularDrag = 0,
                                                             .freezeRotation = true,
                                                             .bullet = true,
                                                             .sleepMode = RigidbodySleepMode2D::NeverSleep});
  // The scene insets the guide's walls by the same radius; the two must stay equal for the preview
  // to match the flight.
  auto* circle = obj->AddComponent<CircleCollider2D>(CircleCollider2D::Def{
      .radius = kBallRadius, .material = {.friction = 0, .bounciness = 1, .bounceThreshold = 0}});
  auto* ball = obj->AddComponent<Ball>();
  ball->rb = rb;
  ball->circle = circle;
  ball->spriteBall = AddSprite(obj, look, kOrderBall);
  return obj;
}

// The collider sits on the root while shadow, picture and label are children, so a child can be
// moved or scaled without changing what a ball hits.
GameObject* MakeBlock(Transform* parent) {
  GameObject* obj = GameObject::Create("Block", parent);
  obj->tag = "Block";
  // On the guide's top layer, so the aim preview bends off blocks as well as walls.
  obj->layer = kRayTopLayer;
  // A width of 0.84 on a slot step of 0.9 leaves a gap of 0.06 between neighbours, too narrow for
  // a ball 0.24 across.
  obj->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {kBlockSize, kBlockSize},
                                                      .material = {.friction = 0, .bounciness = 1, .bounceThreshold = 0}});
  auto* block = obj->AddComponent<Block>();
  GameObject* shadow = GameObject::Create("shadow", obj->transform());
  shadow->transform()->SetLocalPosition({0.04f, -0.06f, 0});
  block->shadow = AddSprite(shadow, art::BlockShadow(), kOrderShadow);
  GameObject* body = GameObject::Create("mySprite", obj->transform());
  // Starts on the weakest look. The sprite list must not be empty, as front() is taken from it.
  block->mySprite = AddSprite(body, art::BlockSprites().front(), kOrderBlock);
  GameObject* label = GameObject::Create("textHealht", obj->transform());
  auto* text = label->AddComponent<TextMesh>();
  text->fontSize = 40;
  text->characterSize = 0.09f;
  text->fontStyle = FontStyle::Bold;
  text->color = Color::Rgb(0x2f3e5c);
  text->sortingOrder = kOrderLabel;
  // Four digits and a separator ("1,234", from turn 1000 on) shrink to stay inside the block.
  text->maxWidth = kBlockSize - 0.14f;
  block->textHealht = text;
  GameObject* fx = GameObject::Create("fxHit", obj->transform());
  // A child of the block, so it goes when the block is switched off or destroyed. The standalone
  // FxBlockHit has the same count, size and speed but does not hang on a block.
  block->fxHit = AddBurst(fx, 6, Color::White(), 0.1f, 2.5f, false);
  return obj;
}

GameObject* MakeBlockBall(Transform* parent) {
  GameObject* obj = GameObject::Create("BlockBall", parent);
  obj->tag = "BlockBall";
  auto* block = obj->AddComponent<BlockBall>();
  // As a trigger it does not deflect the ball that touches it. No layer is set on the object, so
  // it is not on the top guide layer that the numbered blocks use.
  block->circle = obj->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = 0.3f, .isTrigger = true});
  block->mySprite = AddSprite(obj, art::AddBallRing(), kOrderBlock);
  GameObject* loop = GameObject::Create("fxLoop", obj->transform());
  // Shares the shadows' order, which puts the glow behind the ring.
  AddSprite(loop, art::Glow(), kOrderShadow, palette::kSuccess.WithAlpha(0.5f));
  loop->transform()->SetLocalScale({0.9f, 0.9f, 1});
  block->fxLoop = loop;
  GameObject* get = GameObject::Create("fxGet", obj->transform());
  block->fxGet = AddBurst(get, 10, palette::kSuccess, 0.12f, 3, false);
  return obj;
}

// Both renderers start on the first combo picture. The enlarged, see-through copy is one order
// lower, so it shows as a halo around the picture.
GameObject* MakeComboEffect(Transform* parent) {
  GameObject* obj = GameObject::Create("ComboEffect", parent);
  auto* combo = obj->AddComponent<ComboEffect>();
  GameObject* glow = GameObject::Create("imageCombo_overay", obj->transform());
  glow->transform()->SetLocalScale({1.4f, 1.4f, 1});
  combo->imageCombo_overay = AddSprite(glow, art::ComboSprites().front(), kOrderCombo, Color::White().WithAlpha(0.6f));
  GameObject* picture = GameObject::Create("imageCombo", obj->transform());
  combo->imageCombo = AddSprite(picture, art::ComboSprites().front(), kOrderCombo + 1);
  return obj;
}

// A trigger that an impulse of 18 on a mass of 1 carries 0.36 units a physics step (0.02 s):
// far less than its own length plus a block's, so it overlaps every block of its column on
// some step and cannot pass one unseen.
GameObject* MakeRocket(Transform* parent) {
  GameObject* obj = GameObject::Create("Roket", parent);
  obj->tag = "Rocket";
  obj->layer = kRocketLayer;
  // Rotation is frozen so that the long box stays upright and reaches no further sideways than its
  // width.
  auto* rb = obj->AddComponent<Rigidbody2D>(Rigidbody2D::Def{.mass = 1,
                                                             .gravityScale = 0,
                                                             .freezeRotation = true,
                                                             .bullet = true,
                                                             .sleepMode = RigidbodySleepMode2D::NeverSleep});
  // Half the width is 0.18, while blocks of the next column begin 0.9 - 0.42 = 0.48 from the
  // rocket's centre, so an upright rocket in its column touches that column alone.
  obj->AddComponent<BoxCollider2D>(BoxCollider2D::Def{.size = {0.36f, 1.0f}, .isTrigger = true});
  auto* rocket = obj->AddComponent<Roket>();
  rocket->rb = rb;
  AddSprite(obj, art::Rocket(), kOrderFx);
  GameObject* flame = GameObject::Create("trail", obj->transform());
  flame->transform()->SetLocalPosition({0, -0.6f, 0});
  flame->transform()->SetLocalScale({0.5f, 0.9f, 1});
  // One order below the rocket, so its body covers the upper part of the flame.
  AddSprite(flame, art::Glow(), kOrderFx - 1, Color::Rgb(0xffb74d, 0.8f));
  return obj;
}

GameObject* MakeFx(const std::string& name, Transform* parent, int count, Color color, float size, float speed) {
  GameObject* obj = GameObject::Create(name, parent);
  AddBurst(obj, count, color, size, speed, true);
  return obj;
}

// Made for the interface and not for the field: CreateWith gives it a RectTransform, and the
// static_cast below relies on that.
GameObject* MakeFlyingItem(const std::string& name, Transform* parent, Sprite sprite) {
  GameObject* obj = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(obj->transform());
  rt->SetSizeDelta({70, 70});
  auto* image = obj->AddComponent<UiImage>();
  image->sprite = sprite;
  // An item in flight must not take the taps meant for the controls beneath it.
  image->raycastTarget = false;
  return obj;
}

}  // namespace

// Adds a new renderer on each call, so call it once per object.
SpriteRenderer* AddSprite(GameObject* obj, Sprite sprite, int order, Color color) {
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

// Run this before play starts. The pairs apply to whole layers, so an object gets its behaviour
// from its layer alone.
void SetUpLayers() {
  LayerMask::SetLayerName(kBallLayer, "Ball");
  LayerMask::SetLayerName(kRayLeftLayer, "RayTriggerL");
  LayerMask::SetLayerName(kRayRightLayer, "RayTriggerR");
  LayerMask::SetLayerName(kRayTopLayer, "RayTriggerT");
  // Balls pass through one another and through the guide's side walls.
  Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
  // Do not add kRayTopLayer to these pairs: blocks are on it, and balls would fly through them.
  // The guide's own boxes on that layer are triggers and do not push a ball.
  Physics2D::IgnoreLayerCollision(kBallLayer, kRayLeftLayer);
  Physics2D::IgnoreLayerCollision(kBallLayer, kRayRightLayer);
  // The rocket meets only blocks (and the walls, which it ignores).
  LayerMask::SetLayerName(kRocketLayer, "Rocket");
  // kRayTopLayer is absent here for the same reason: the rocket could no longer detect blocks.
  for (int layer : {kBallLayer, kRayLeftLayer, kRayRightLayer}) Physics2D::IgnoreLayerCollision(kRocketLayer, layer);
}

// Only hands factories to the engine; no game object is created here. The names are the link to
// the code that spawns, so a renamed template must be renamed there too.
void RegisterTemplates(Engine& engine) {
  // One ball template per skin; the shooter takes the chosen one. A skin's picture is drawn
  // when its first ball is made, not at start-up for every skin.
  for (const BallSkinData& skin : SkinCatalogue()) {
    // The lambda takes its own id and name, because it runs after this loop has ended.
    engine.RegisterTemplate(BallTemplate(skin.id), [id = skin.id, name = skin.ballName](Transform* p) {
      // Skin 0 gets the same picture as the launcher's centre and the guide's dots.
      return MakeBall(p, id == 0 ? art::Ball() : art::Skin(name));
    });
  }
  engine.RegisterTemplate("BrickBall/Block", MakeBlock);
  engine.RegisterTemplate("BrickBall/BlockBall", MakeBlockBall);
  // A group begins as an empty object with its component; no blocks are added at this point.
  engine.RegisterTemplate("BrickBall/BlockGroup", [](Transform* parent) {
    GameObject* obj = GameObject::Create("BlockGroup", parent);
    obj->AddComponent<BlockGroup>();
    return obj;
  });
  engine.RegisterTemplate("BrickBall/ComboEffect", MakeComboEffect);
  // The three effects run through the same code and differ only in count, colour, size and speed;
  // the boom is the largest, with 16 particles of size 0.08 to 0.16.
  engine.RegisterTemplate("BrickBall/FxBlockHit",
                          [](Transform* p) { return MakeFx("FxBlockHit", p, 6, Color::White(), 0.1f, 2.5f); });
  engine.RegisterTemplate("BrickBall/FxBlockBoom",
                          [](Transform* p) { return MakeFx("FxBlockBoom", p, 16, Color::Rgb(0xffe066), 0.16f, 4); });
  engine.RegisterTemplate("BrickBall/FxBallGet",
                          [](Transform* p) { return MakeFx("FxBallGet", p, 10, palette::kSuccess, 0.14f, 3); });
  engine.RegisterTemplate("BrickBall/Roket", MakeRocket);
  // The coin and gem items differ in name and picture only, so a change to MakeFlyingItem affects
  // both.
  engine.RegisterTemplate(kCoinItemTemplate, [](Transform* p) { return MakeFlyingItem("CoinItem", p, ui::CoinSprite()); });
  engine.RegisterTemplate(kGemItemTemplate,
                          [](Transform* p) { return MakeFlyingItem("GemItem", p, ui::IconSprite(Icon::Gem)); });
}

}  // namespace mg::brickball
