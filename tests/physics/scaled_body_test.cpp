// A collider on a body follows its object's scale, also when the body itself moved the object
// in the step before (the shortcut for poses the body wrote must not hide a scale change).
#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

using ScaledBodyTest = PhysicsTest;

TEST_F(ScaledBodyTest, ScalingAMovingBodysObjectResizesItsCollider) {
  GameObject* ball = MakeBall("ball", {0, 2}, 0.25f);
  auto* collider = ball->GetComponent<CircleCollider2D>();
  Steps(3);  // falling: the body writes its pose to the transform every step
  EXPECT_NEAR(collider->bounds().width, 0.5f, 1e-4f);
  ball->transform()->SetLocalScale({2, 2, 1});
  Steps(1);
  EXPECT_NEAR(collider->bounds().width, 1.0f, 1e-4f);
}

TEST_F(ScaledBodyTest, ScalingABodyMovedByCodeResizesItsCollider) {
  world.SetGravity({0, 0});
  GameObject* ball = MakeBall("ball", {0, 0}, 0.25f);
  auto* collider = ball->GetComponent<CircleCollider2D>();
  Steps(1);
  ball->transform()->SetPosition({1, 0});
  ball->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Steps(1);
  EXPECT_NEAR(collider->bounds().width, 0.25f, 1e-4f);
  EXPECT_NEAR(collider->bounds().Center().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace mg::test
