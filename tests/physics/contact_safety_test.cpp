// Game code may destroy, deactivate, disable or create bodies and colliders inside its own
// contact calls: a ball that is caught goes back to its pool, a merged fruit is destroyed.
#include <algorithm>

#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

enum class Action { DestroySelf, DestroyOther, DeactivateSelf, DisableCollider, DestroyBody, BecomeStatic, SpawnBall };
enum class Driver { Frames, DirectSteps };  // direct steps run outside a frame: destruction is immediate

struct SafetyCase {
  const char* name;
  Action action;
  Driver driver;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const SafetyCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int kBalls = 5;

class ActOnLanding : public Component {
 public:
  explicit ActOnLanding(Action a) : action(a) {}
  Action action;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (c.gameObject->name != "floor") return;
    switch (action) {
      case Action::DestroySelf: Destroy(gameObject()); break;
      case Action::DestroyOther: Destroy(c.gameObject); break;
      case Action::DeactivateSelf: gameObject()->SetActive(false); break;
      case Action::DisableCollider: GetComponent<CircleCollider2D>()->SetEnabled(false); break;
      case Action::DestroyBody: Destroy(GetComponent<Rigidbody2D>()); break;
      case Action::BecomeStatic: GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static); break;
      case Action::SpawnBall: MakeBall("spawned", transform()->position().xy() + Vec2{0.5f, 2}, 0.2f); break;
    }
  }
};

class ContactSafetyTest : public PhysicsTest, public testing::WithParamInterface<SafetyCase> {
 protected:
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      if (GetParam().driver == Driver::Frames) engine.RunFrame(0.02f);
      else world.FixedStep(0.02f);
    }
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }
  int CountPrefix(const std::string& prefix, const std::string& suffix) const {
    return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](const std::string& e) {
      return e.starts_with(prefix) && e.ends_with(suffix);
    }));
  }
  std::vector<std::string> journal;
};

TEST_P(ContactSafetyTest, ChangingTheWorldInsideAContactCallIsSafe) {
  const SafetyCase& c = GetParam();
  world.SetGravity({0, -10});
  GameObject* floor = MakeBox("floor", {0, 0}, {12, 0.5f});
  floor->AddComponent<ContactLog>(&journal);
  ObjectId floorId = floor->GetId();
  std::vector<ObjectId> balls;
  for (int i = 0; i < kBalls; ++i) {
    // Two pairs land in the same step, so some calls follow a change made by an earlier one.
    GameObject* b = MakeBall("ball" + std::to_string(i), {-2.0f + i, 1.0f + 0.5f * (i / 2)}, 0.2f);
    b->AddComponent<ContactLog>(&journal);
    b->AddComponent<ActOnLanding>(c.action);
    balls.push_back(b->GetId());
  }
  Run(100);

  switch (c.action) {
    case Action::DestroySelf:
      EXPECT_EQ(CountPrefix("floor<-ball", ":Enter"), kBalls);
      for (ObjectId id : balls) EXPECT_EQ(Object::Resolve(id), nullptr);
      if (c.driver == Driver::Frames) {
        EXPECT_EQ(CountPrefix("floor<-ball", ":Exit"), 0);  // nobody left to exit with
      }
      break;
    case Action::DestroyOther:
      EXPECT_EQ(Object::Resolve(floorId), nullptr);
      EXPECT_GE(CountPrefix("floor<-ball", ":Enter"), 1);
      break;
    case Action::DeactivateSelf:
      // Pooled: each ball leaves the world, then comes back above the floor and lands again.
      EXPECT_EQ(CountPrefix("floor<-ball", ":Exit"), kBalls);
      for (ObjectId id : balls) {
        auto* b = static_cast<GameObject*>(Object::Resolve(id));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->activeSelf());
        b->transform()->SetPosition({b->transform()->position().x, 2});
        b->SetActive(true);
      }
      Run(100);
      EXPECT_EQ(CountPrefix("floor<-ball", ":Enter"), 2 * kBalls);
      EXPECT_EQ(CountPrefix("floor<-ball", ":Exit"), 2 * kBalls);
      break;
    case Action::DisableCollider:
    case Action::DestroyBody:
    case Action::BecomeStatic:
      EXPECT_EQ(CountPrefix("floor<-ball", ":Enter"), kBalls);
      EXPECT_EQ(CountPrefix("floor<-ball", ":Exit"), kBalls);
      break;
    case Action::SpawnBall:
      EXPECT_EQ(CountPrefix("floor<-ball", ":Enter"), kBalls);
      EXPECT_EQ(Count("floor<-spawned:Enter"), kBalls);
      break;
  }
  if (c.action != Action::DestroyOther) {
    EXPECT_GE(CountPrefix("ball", "<-floor:Enter"), kBalls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ContactSafetyTest,
    testing::Values(SafetyCase{"DestroySelf", Action::DestroySelf, Driver::Frames},
                    SafetyCase{"DestroySelfOutsideAFrame", Action::DestroySelf, Driver::DirectSteps},
                    SafetyCase{"DestroyOther", Action::DestroyOther, Driver::Frames},
                    SafetyCase{"DestroyOtherOutsideAFrame", Action::DestroyOther, Driver::DirectSteps},
                    SafetyCase{"DeactivateAndReactivate", Action::DeactivateSelf, Driver::Frames},
                    SafetyCase{"DisableCollider", Action::DisableCollider, Driver::Frames},
                    SafetyCase{"DestroyBody", Action::DestroyBody, Driver::Frames},
                    SafetyCase{"DestroyBodyOutsideAFrame", Action::DestroyBody, Driver::DirectSteps},
                    SafetyCase{"BecomeStatic", Action::BecomeStatic, Driver::Frames},
                    SafetyCase{"SpawnBall", Action::SpawnBall, Driver::Frames}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The stay calls of a resting pair go to both sides in turn (the floor, made first, before the
// ball); the first side may take the other out of the world before the second is called.
class DisableBallWhileResting : public Component {
 public:
  void OnCollisionStay2D(const Collision2D& c) override {
    if (c.gameObject->name != "ball" || done) return;
    done = true;
    c.gameObject->GetComponent<CircleCollider2D>()->SetEnabled(false);
  }
  bool done = false;
};

TEST_F(PhysicsTest, DisablingTheOtherColliderDuringAStayCallIsSafe) {
  std::vector<std::string> journal;
  world.SetGravity({0, -10});
  GameObject* floor = MakeBox("floor", {0, 0}, {12, 0.5f});
  auto* disabler = floor->AddComponent<DisableBallWhileResting>();
  floor->AddComponent<ContactLog>(&journal);
  GameObject* ball = MakeBall("ball", {0, 0.45f}, 0.2f);
  ball->AddComponent<ContactLog>(&journal);
  for (int i = 0; i < 50 && !disabler->done; ++i) Steps(1);
  ASSERT_TRUE(disabler->done);
  Steps(20);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball<-floor:Stay"), 0)
      << "a collider taken out of the world gets no stay";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "floor<-ball:Exit"), 1);
  EXPECT_LT(ball->transform()->position().y, 0) << "the ball falls through the floor it no longer touches";
}

// Steps run outside a frame (tests, tools) destroy at once, also from inside a contact call.
class DestroyOnContact : public Component {
 public:
  explicit DestroyOnContact(GameObject* victim) : victim_(victim) {}
  void OnCollisionEnter2D(const Collision2D&) override { Fire(); }
  void OnCollisionExit2D(const Collision2D&) override { Fire(); }

 private:
  void Fire() {
    if (GameObject* v = victim_.Get()) Destroy(v);
  }
  Ref<GameObject> victim_;
};

TEST_F(PhysicsTest, DestroyingADisabledColliderDuringItsExitOutsideAFrameIsSafe) {
  std::vector<std::string> journal;
  world.SetGravity({0, -10});
  GameObject* ball = MakeBall("ball", {0, 0.45f}, 0.2f);  // made first: hears the exit first
  GameObject* plank = MakeBox("plank", {0, 0}, {12, 0.5f});  // no body of its own to leave
  const ObjectId plankId = plank->GetId();
  for (int i = 0; i < 10; ++i) world.FixedStep(0.02f);
  ASSERT_EQ(world.touchingPairCount(), 1u);
  ball->AddComponent<DestroyOnContact>(plank);
  plank->AddComponent<ContactLog>(&journal);
  plank->GetComponent<BoxCollider2D>()->SetEnabled(false);  // leaves the world; its exit waits for the step
  world.FixedStep(0.02f);
  EXPECT_EQ(Object::Resolve(plankId), nullptr);
  EXPECT_TRUE(journal.empty()) << "nothing is told on the side that is gone";
}

TEST_F(PhysicsTest, DestroyingTheBodysObjectFromItsChildColliderOutsideAFrameIsSafe) {
  std::vector<std::string> journal;
  world.SetGravity({0, -10});
  MakeBox("floor", {0, 0}, {12, 0.5f});
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 1});
  body->AddComponent<Rigidbody2D>();
  body->AddComponent<ContactLog>(&journal);
  GameObject* shape = GameObject::Create("shape", body->transform());
  shape->AddComponent<CircleCollider2D>(CircleCollider2D::Def{.radius = 0.2f});
  shape->AddComponent<DestroyOnContact>(body);  // the last receiver of the collider's own object
  ObjectId bodyId = body->GetId();
  for (int i = 0; i < 60 && Object::Resolve(bodyId); ++i) world.FixedStep(0.02f);
  EXPECT_EQ(Object::Resolve(bodyId), nullptr);
  EXPECT_TRUE(journal.empty()) << "the body's object is gone before its turn";
}

}  // namespace
}  // namespace mg::test
