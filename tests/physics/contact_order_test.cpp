// Contact calls arrive after the step, with poses already written, in the order of the
// colliders' creation (pair by pair, the older side first), whatever order Box2D found them in.
#include <box2d/box2d.h>

#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

using ContactOrderTest = PhysicsTest;

// Checks, inside each call, that the step is over.
class AfterStepProbe : public Component {
 public:
  AfterStepProbe(PhysicsWorld2D* w, int* failures) : world(w), failures(failures) {}
  PhysicsWorld2D* world;
  int* failures;
  void OnCollisionEnter2D(const Collision2D&) override { Check(); }
  void OnTriggerEnter2D(Collider2D*) override { Check(); }
  void Check() {
    auto* rb = GetComponent<Rigidbody2D>();
    Vec2 p = gameObject()->transform()->position().xy();
    if (world->box2d().IsLocked() || world->stepCount() != 1 || (rb && !(p == rb->position()))) ++*failures;
  }
};

TEST_F(ContactOrderTest, DeliversAfterTheStepInCreationOrder) {
  world.SetGravity({0, 0});
  std::vector<std::string> journal;
  int failures = 0;
  // Made in this order on purpose: the serials interleave walls and balls, and the spatial
  // order (which drives Box2D's own order) differs from it.
  GameObject* wallA = MakeBox("wallA", {0, 0}, {2, 0.5f});
  GameObject* ball1 = MakeBall("ball1", {-0.5f, 0.45f}, 0.3f);
  GameObject* wallB = MakeBox("wallB", {-0.5f, 0.95f}, {1, 0.5f});
  GameObject* ball2 = MakeBall("ball2", {0.6f, 0.45f}, 0.3f);
  GameObject* zone = MakeBox("zone", {0.9f, 0.6f}, {0.4f, 0.4f}, true);
  for (GameObject* g : {zone, ball2, wallB, ball1, wallA}) g->AddComponent<ContactLog>(&journal);
  for (GameObject* g : {ball1, ball2}) g->AddComponent<AfterStepProbe>(&world, &failures);

  Steps(1);
  const std::vector<std::string> expected = {
      "wallA<-ball1:Enter", "ball1<-wallA:Enter", "wallA<-ball2:Enter",        "ball2<-wallA:Enter",
      "ball1<-wallB:Enter", "wallB<-ball1:Enter", "ball2<-zone:TriggerEnter", "zone<-ball2:TriggerEnter"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(failures, 0);
}

TEST_F(ContactOrderTest, EnterCarriesThePointAndTheNormalSeenFromEachSide) {
  world.SetGravity({0, -10});
  std::vector<Collision2D> ballSide, floorSide;
  struct Keep : Component {
    explicit Keep(std::vector<Collision2D>* out) : out(out) {}
    std::vector<Collision2D>* out;
    void OnCollisionEnter2D(const Collision2D& c) override {
      c.contactCount();
      out->push_back(c);
    }
  };
  GameObject* floor = MakeBox("floor", {0, 0}, {4, 1});
  floor->AddComponent<Keep>(&floorSide);
  GameObject* ball = MakeBall("ball", {0.25f, 1.5f}, 0.25f);
  ball->AddComponent<Keep>(&ballSide);
  Steps(60);
  ASSERT_EQ(ballSide.size(), 1u);
  ASSERT_EQ(floorSide.size(), 1u);
  ASSERT_GE(ballSide[0].contactCount(), 1);
  const ContactPoint2D& b = ballSide[0].GetContact(0);
  const ContactPoint2D& f = floorSide[0].GetContact(0);
  EXPECT_NEAR(b.normal.x, 0, 1e-5f);
  EXPECT_NEAR(b.normal.y, 1, 1e-5f);  // from the floor towards the ball
  EXPECT_NEAR(f.normal.y, -1, 1e-5f);
  EXPECT_EQ(ballSide[0].normal(), b.normal);
  EXPECT_NEAR(b.point.x, 0.25f, 0.02f);
  EXPECT_NEAR(b.point.y, 0.5f, 0.05f);
  EXPECT_EQ(ballSide[0].gameObject, floor);
  EXPECT_EQ(floorSide[0].gameObject->name, "ball");
  EXPECT_GT(ballSide[0].relativeVelocity.y, 1);  // seen from the falling ball, the floor comes up
  EXPECT_LT(floorSide[0].relativeVelocity.y, -1);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// Contacts go only to components whose class overrides a physics call, itself or through a
// base class; the others are passed without a call.
class InheritedLog : public ContactLog {
 public:
  using ContactLog::ContactLog;
};
class Quiet : public Component {};
static_assert(kListensForContacts<ContactLog> && kListensForContacts<InheritedLog>);
static_assert(!kListensForContacts<Quiet> && !kListensForContacts<Rigidbody2D>);

TEST_F(ContactOrderTest, AListenerThatInheritsItsCallsHearsThem) {
  std::vector<std::string> journal;
  GameObject* floor = MakeBox("floor", {0, 0}, {4, 1});
  floor->AddComponent<Quiet>();
  GameObject* ball = MakeBall("ball", {0, 1.2f}, 0.5f);
  ball->AddComponent<InheritedLog>(&journal);
  Steps(30);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "ball<-floor:Enter");
}

}  // namespace
}  // namespace mg::test
