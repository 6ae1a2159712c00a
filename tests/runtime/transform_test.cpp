/*
 * Checks how a world pose is combined from a chain of parents, what survives a reparent, how
 * siblings are ordered and when the pose version changes. Each test builds a small hierarchy with
 * GameObject::Create, whose second argument is the parent, and reads the results back from the
 * transforms. Vectors are compared with a tolerance, since turning by an angle leaves rounding
 * error.
 */
#include <gtest/gtest.h>

#include "runtime/transform.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

class TransformTest : public EngineTest {};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ChildFollowsParentMoveRotationAndScale) {
  Transform* parent = GameObject::Create("p")->transform();
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({1, 0, 0});
  parent->SetPosition({10, 5, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  // The offset (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0), then added to (10, 5, 0).
  ExpectNear(child->position(), {10, 7, 0});
  EXPECT_NEAR(child->rotation(), 90, 1e-4f);
  ExpectNear(child->lossyScale(), {2, 2, 1});
  child->SetPosition({10, 5, 0});
  ExpectNear(child->localPosition(), {0, 0, 0});
  // The child now sits on its parent, so the point is (0, 4, 0) away; undoing the turn and the
  // scale gives (2, 0, 0).
  ExpectNear(child->InverseTransformPoint({10, 9, 0}), {2, 0, 0});
}

TEST_F(TransformTest, ReparentKeepsOrResetsTheWorldPose) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  a->SetPosition({3, 4, 0});
  b->SetPosition({-1, 1, 0});
  b->SetLocalRotation(30);
  Transform* keep = GameObject::Create("keep", a)->transform();
  keep->SetLocalPosition({1, 1, 0});
  // With true the world pose stays, (3, 4, 0) + (1, 1, 0), even though the new parent is turned by
  // 30.
  keep->SetParent(b, true);
  ExpectNear(keep->position(), {4, 5, 0});
  EXPECT_NEAR(keep->rotation(), 0, 1e-4f);

  Transform* reset = GameObject::Create("reset", a)->transform();
  reset->SetLocalPosition({1, 1, 0});
  // With false the local values stay and become the world pose.
  reset->SetParent(nullptr, false);
  ExpectNear(reset->position(), {1, 1, 0});
}

TEST_F(TransformTest, RefusesACycleAndKeepsSiblingOrder) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  b->gameObject();
  // This would close a loop, so the call must leave a without a parent.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);

  Transform* c = GameObject::Create("c", a)->transform();
  EXPECT_EQ(c->GetSiblingIndex(), 1);
  c->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), c);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
}

// Last among its siblings, whatever children of its own it has (it once counted those).
TEST_F(TransformTest, SetAsLastSiblingGoesAfterEverySibling) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* first = GameObject::Create("first", parent)->transform();
  GameObject::Create("second", parent);
  GameObject::Create("third", parent);
  first->SetAsLastSibling();
  EXPECT_EQ(first->GetSiblingIndex(), 2);
  Transform* leaf = GameObject::Create("leaf", parent)->transform();
  // Going to the front first makes the next call carry it past all three others, from index 0 to
  // 3.
  leaf->SetAsFirstSibling();
  leaf->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(3), leaf);
}

TEST_F(TransformTest, PoseVersionChangesWhenAnAncestorMoves) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  uint32_t before = b->poseVersion();
  a->SetPosition({1, 0, 0});
  // Only the ancestor moved, and the version need only differ, not grow.
  EXPECT_NE(b->poseVersion(), before);
}

}  // namespace
}  // namespace mg::test
