#pragma once
// The fruit-merge scene as the program builds it, on a virtual clock, with pointer input in
// world units and helpers that place fruits straight into the box.
#include <cmath>
#include <vector>

#include "fruit_merge/fruit_merge_scene.h"
#include "fruit_merge/fruit_templates.h"
#include "fruit_merge/game_manager.h"
#include "fruit_merge/install_fruit_merge.h"
#include "runtime/audio/audio_install.h"
#include "runtime/input/input_install.h"
#include "runtime/input/input_system.h"
#include "runtime/physics/circle_collider2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/camera.h"
#include "runtime/tween/tween_system.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_layout_system.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {

using namespace PEVRA_BigWatermelon;

class FruitMergeTest : public EngineTest {
 protected:
  // A power of two, so timers add up exactly.
  static constexpr float kFrame = 1.0f / 64;

  void SetUp() override {
    InstallSystems();
    InstallFruitMerge(engine);
  }
  void InstallSystems() {
    InstallTweens(engine);
    InstallUiLayout(engine);
    PhysicsWorld2D::Install(engine);
    input = InstallInput(engine);
    InstallUiControls(engine);
    InstallAudio(engine);
  }

  // The scene loaded and through its first frame: the first fruit's wait has begun.
  void StartGame() {
    engine.LoadScene(kFruitMergeScene);
    Step();
    gm = &GameManager::Instance();
    fm = gm->fruitManager();
    ASSERT_NE(fm, nullptr);
    spawn = fm->spawnPoint();
    ASSERT_NE(spawn, nullptr);
  }

  void Step(int frames = 1) { Frames(frames, kFrame); }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s / kFrame))); }

  Camera* camera() const { return Camera::main(); }
  // Top-left window pixels of a world point (a wide window has bars beside the screen).
  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = camera()->WorldToScreenPoint({world.x, world.y, 0});
    const Viewport& v = engine.viewport();
    return {s.x + static_cast<float>(v.offset.x), static_cast<float>(v.offset.y + v.size.y) - s.y};
  }
  void Pointer(InputEvent::Kind kind, Vec2 topLeft, int pointerId = kMousePointerId) {
    input->Queue(InputEvent::Pointer(kind, topLeft, pointerId));
  }
  // A finger (touch pointerId) at world x in the box, then one frame.
  void Finger(InputEvent::Kind kind, int pointerId, float worldX) {
    Pointer(kind, ScreenOf({worldX, 0}), pointerId);
    Step();
  }
  // Pressed on the box at world x (below the bar), held one frame.
  void Press(float worldX) {
    Pointer(InputEvent::Kind::PointerDown, ScreenOf({worldX, 0}));
    Step();
  }
  void MoveTo(float worldX) {
    Pointer(InputEvent::Kind::PointerMove, ScreenOf({worldX, 0}));
    Step();
  }
  void Release(float worldX) {
    Pointer(InputEvent::Kind::PointerUp, ScreenOf({worldX, 0}));
    Step();
  }
  void Drop(float worldX) {
    Press(worldX);
    MoveTo(worldX);
    Release(worldX);
  }

  // A fruit in play at a world point: dynamic unless held, which keeps it static in place with
  // its collider on, so it counts for the line tests without moving.
  Fruit* Place(FruitSeriesType kind, Vec2 at, bool held = false) {
    Fruit* f = fm->SpawnFruit(kind, {at.x, at.y, 0}, spawn, !held);
    if (held) f->circleCollider2D()->SetEnabled(true);
    return f;
  }
  // Two equal fruits dropped together in the air merge at once.
  void MergePair(FruitSeriesType kind, float x = 0) {
    float r = WorldRadius(kind);
    Place(kind, {x - r + 0.001f, 0});
    Place(kind, {x + r - 0.001f, 0.0001f});
    Seconds(0.1f);
  }
  // A fruit held over the line for three seconds ends the game.
  void EndGame() {
    Place(FruitSeriesType::Apple, {2.5f, layout().warningY}, true);
    Seconds(3.1f);
    ASSERT_TRUE(gm->GameOver());
  }
  // World radius of a fruit in the box.
  static float WorldRadius(FruitSeriesType kind) { return FruitRadius(kind) * GameConfig::FRUIT_SCALE; }

  std::vector<Fruit*> FruitsInPlay() const {
    std::vector<Fruit*> out;
    for (Transform* child : spawn->children())
      if (Fruit* f = child->GetComponent<Fruit>(); f && child->gameObject()->activeSelf() && f->circleCollider2D()->enabled())
        out.push_back(f);
    return out;
  }
  int CountOf(FruitSeriesType kind) const {
    int n = 0;
    for (Fruit* f : FruitsInPlay()) n += f->FruitType() == kind;
    return n;
  }
  // Pairs of equal fruits whose circles touch or overlap.
  int TouchingEqualPairs(float slop = 0.01f) const {
    std::vector<Fruit*> fruits = FruitsInPlay();
    int pairs = 0;
    for (size_t i = 0; i < fruits.size(); ++i)
      for (size_t j = i + 1; j < fruits.size(); ++j) {
        if (fruits[i]->FruitType() != fruits[j]->FruitType()) continue;
        if (fruits[i]->FruitType() == FruitSeriesType::BigWatermelon) continue;
        Vec3 a = fruits[i]->transform()->position(), b = fruits[j]->transform()->position();
        float d = std::hypot(a.x - b.x, a.y - b.y);
        if (d <= 2 * WorldRadius(fruits[i]->FruitType()) + slop) ++pairs;
      }
    return pairs;
  }
  int Score() const { return gm->scoreManager()->Score(); }
  std::string TextAt(const std::string& path) const {
    GameObject* obj = GameObject::Find(path);
    Text* t = obj ? obj->GetComponent<Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  FruitMergeLayout layout() const { return FruitMergeLayout::For(engine.screenSize()); }

  InputSystem* input = nullptr;
  GameManager* gm = nullptr;
  FruitManager* fm = nullptr;
  Transform* spawn = nullptr;
};

}  // namespace mg::test
