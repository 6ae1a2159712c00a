// A moving body under a parent object: its pose is written back in the parent's space, and its
// depth stays the parent's plus its own.
#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

class ChildBodyTest : public PhysicsTest {};

TEST_F(ChildBodyTest, FallingChildKeepsItsDepthAndLandsWhereAWorldBodyWould) {
  MakeBox("floor", {0, -0.25f}, {10, 0.5f});
  GameObject* parent = GameObject::Create("holder");
  parent->transform()->SetPosition({2, 3, 4});
  GameObject* child = MakeBall("child", {0, 0}, 0.5f);
  child->transform()->SetParent(parent->transform());
  child->transform()->SetLocalPosition({-1, 2, 1.5f});
  GameObject* loose = MakeBall("loose", {-3, 5}, 0.5f);
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    ASSERT_FLOAT_EQ(child->transform()->position().z, 5.5f) << "step " << i;
  }
  Vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, loose->transform()->position().y, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  Vec3 local = child->transform()->localPosition();
  EXPECT_NEAR(local.x + 2, p.x, 1e-5f);
  EXPECT_NEAR(local.y + 3, p.y, 1e-5f);
}

}  // namespace
}  // namespace mg::test
