// The same scene stepped the same number of times ends in the same poses, bit for bit, so a
// headless replay of a script plays the same game.
#include <bit>
#include <cstring>

#include "physics/physics_fixture.h"
#include "runtime/physics/polygon_collider2d.h"

namespace mg::test {
namespace {

uint64_t HashPoses(const std::vector<GameObject*>& objects) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) {
    h ^= std::bit_cast<uint32_t>(v);
    h *= 1099511628211ull;
  };
  for (GameObject* g : objects) {
    Vec3 p = g->transform()->position();
    mix(p.x);
    mix(p.y);
    mix(g->transform()->rotation());
  }
  return h;
}

// A fruit box: walls, a wedge, and circles of mixed sizes dropped from random places.
uint64_t RunFruitBox(int steps) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir / "data";
  Engine engine(config);
  PhysicsWorld2D::Install(engine);
  MakeBox("floor", {0, -0.25f}, {6, 0.5f});
  MakeBox("left", {-3.25f, 4}, {0.5f, 8});
  MakeBox("right", {3.25f, 4}, {0.5f, 8});
  GameObject* wedge = GameObject::Create("wedge");
  wedge->transform()->SetPosition({1, 1});
  wedge->AddComponent<PolygonCollider2D>(PolygonCollider2D::Def{.points = {{-1, 0}, {1, 0}, {1, 0.6f}}});
  std::vector<GameObject*> fruits;
  for (int i = 0; i < 40; ++i) {
    Vec2 at{Random::Range(-2.5f, 2.5f), Random::Range(2.0f, 12.0f)};
    float radius = Random::Range(0.15f, 0.6f);
    GameObject* f = MakeBall("fruit" + std::to_string(i), at, radius, {.friction = 0.3f, .bounciness = 0.2f});
    f->GetComponent<Rigidbody2D>()->SetAngularVelocity(Random::Range(-90.0f, 90.0f));
    fruits.push_back(f);
  }
  for (int i = 0; i < steps; ++i) engine.RunFrame(0.02f);
  return HashPoses(fruits);
}

TEST(PhysicsDeterminismTest, SameSceneSameStepsSameHash) {
  const uint64_t first = RunFruitBox(600);
  const uint64_t second = RunFruitBox(600);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, RunFruitBox(0));  // the fruits did move
}

}  // namespace
}  // namespace mg::test
