#include "fruit_merge/fruit_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/art/game_sprites.h"
#include "runtime/art/ui_kit.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/synth/sfx.h"

namespace mg::PEVRA_BigWatermelon {
namespace {

constexpr std::array<float, kFruitKindCount> kRadii = {0.325f, 0.45f, 0.575f, 0.69f, 0.825f, 0.975f,
                                                       1.125f, 1.275f, 1.45f,  1.65f, 1.9f};
// Screen pixels per world unit on a 1080-pixel-wide screen (the box is 7.2 units wide).
constexpr float kPixelsPerUnit = 150;
// The fruit pictures draw their round body with a radius of 0.47 of their side, centred a
// little below the middle (room for a stem or leaf on top).
constexpr float kBodyRadius = 0.47f;
constexpr Vec2 kBodyCentre{0.5f, 0.48f};  // from the bottom-left
constexpr int kFruitOrder = 5;
constexpr int kEffectOrder = 4;  // a halo behind the fruits

Sprite FruitSprite(int kind) {
  float r = kRadii[static_cast<size_t>(kind)] * GameConfig::FRUIT_SCALE;
  int side = std::clamp(static_cast<int>(std::ceil(r * kPixelsPerUnit / kBodyRadius)), 64, 640);
  float ppu = kBodyRadius * static_cast<float>(side) / kRadii[static_cast<size_t>(kind)];
  return SpriteLibrary::Instance().GetOrCreate(
      "fruitmerge.fruit." + std::to_string(kind), [kind, side] { return MakeFruit(kind, side); },
      {.pixelsPerUnit = ppu, .pivot = kBodyCentre});
}

// sprite: the template's picture, drawn on its first use and kept by the template.
GameObject* BuildFruit(int kind, Transform* parent, Sprite& sprite) {
  GameObject* obj = GameObject::Create(FruitSeriesName(static_cast<FruitSeriesType>(kind)), parent);
  obj->tag = "Fruit";
  // The picture sits on a child so that it can swell after a merge while the body keeps its
  // size: a growing body would shove the pile about.
  auto* renderer = GameObject::Create(kFruitPictureName, obj->transform())->AddComponent<SpriteRenderer>();
  if (!sprite) sprite = FruitSprite(kind);
  renderer->sprite = sprite;
  renderer->sortingOrder = kFruitOrder;
  obj->AddComponent<Rigidbody2D>(Rigidbody2D::Def{
      .useAutoMass = true, .gravityScale = kFruitGravityScale, .drag = 0.1f, .angularDrag = 0.6f});
  obj->AddComponent<CircleCollider2D>(
      CircleCollider2D::Def{.radius = kRadii[static_cast<size_t>(kind)], .material = kFruitMaterial});
  return obj;
}

// A soft white glow, tinted by the flash's colour; about two fruits across.
Sprite EffectSprite() {
  return SpriteLibrary::Instance().GetOrCreate(
      "fruitmerge.effect", [] { return MakeGlow(256, Color::White()); }, {.pixelsPerUnit = 100});
}

GameObject* BuildEffect(Transform* parent) {
  GameObject* obj = GameObject::Create("Effect", parent);
  auto* renderer = obj->AddComponent<SpriteRenderer>();
  renderer->sprite = EffectSprite();
  renderer->sortingOrder = kEffectOrder;
  renderer->color = Color::White().WithAlpha(0);
  return obj;
}

}  // namespace

float FruitRadius(FruitSeriesType type) {
  int i = std::clamp(static_cast<int>(type), 0, kFruitKindCount - 1);
  return kRadii[static_cast<size_t>(i)];
}

Sprite FruitPicture(FruitSeriesType type) { return FruitSprite(std::clamp(static_cast<int>(type), 0, kFruitKindCount - 1)); }

void PrepareSprites() {
  for (int kind = 0; kind < kFruitKindCount; ++kind) FruitSprite(kind);
  EffectSprite();
}

Sprite LobbyIcon() {
  return SpriteLibrary::Instance().GetOrCreate("fruitmerge.lobby_icon", [] {
    return MakeFruit(static_cast<int>(FruitSeriesType::Watermelon), 176);
  });
}

void RegisterFruitMergeResources(Engine& engine) {
  for (int kind = 0; kind < kFruitKindCount; ++kind) {
    std::string path = std::string(ResPathDefine::FRUITS_PREFAB_BASE_PATH) + FruitSeriesName(static_cast<FruitSeriesType>(kind));
    engine.RegisterTemplate(path, [kind, sprite = Sprite()](Transform* parent) mutable { return BuildFruit(kind, parent, sprite); });
  }
  engine.RegisterTemplate(ResPathDefine::EFFECT_PREFAB_PATH, BuildEffect);
  if (!AudioClips::Exists(ResPathDefine::AUDIO_SPAWN_PATH))
    AudioClips::Register(ResPathDefine::AUDIO_SPAWN_PATH, [] { return MakeSfx(Sfx::Spawn); });
  // The pop of a middle-sized merge: one clip serves every merge.
  if (!AudioClips::Exists(ResPathDefine::AUDIO_BOMB_PATH))
    AudioClips::Register(ResPathDefine::AUDIO_BOMB_PATH, [] { return MakeSfx(Sfx::MergePop, 2); });
  const std::pair<const char*, Sfx> more[] = {{ResPathDefine::AUDIO_DROP_PATH, Sfx::Whoosh},
                                              {ResPathDefine::AUDIO_GAME_OVER_PATH, Sfx::Lose},
                                              {ResPathDefine::AUDIO_RECORD_PATH, Sfx::WinFanfare}};
  for (const auto& [path, kind] : more)
    if (!AudioClips::Exists(path)) AudioClips::Register(path, [kind = kind] { return MakeSfx(kind); });
}

}  // namespace mg::PEVRA_BigWatermelon
