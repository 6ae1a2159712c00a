// A ball with bounciness 1 must keep its speed and stay inside its walls, or a volley of the
// brick-ball game slows down and leaks out of the playfield.
#include <cmath>

#include "physics/physics_fixture.h"

namespace mg::test {
namespace {

constexpr float kHalfWidth = 2.0f, kHalfHeight = 1.5f, kRadius = 0.12f;
constexpr int kBounces = 10000;

enum class Walls { Boxes, Edges };

struct BounceCase {
  float speed;
  Walls walls;
  // gtest prints the case readably, never as raw bytes.
  friend void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.speed << (c.walls == Walls::Boxes ? " in box walls" : " in edge walls");
  }
};

class BounceCounter : public Component {
 public:
  int bounces = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++bounces; }
};

class BallBounceTest : public PhysicsTest, public testing::WithParamInterface<BounceCase> {};

void BuildWalls(Walls kind) {
  if (kind == Walls::Boxes) {
    // Each box sits half its thickness outside the playfield, so its inner face lies on the limit:
    // the left one spans x from -2.1 to -2.0. The side boxes are longer by t at both ends to close
    // the corners.
    const float t = 0.1f;
    MakeBox("left", {-kHalfWidth - t / 2, 0}, {t, 2 * kHalfHeight + 2 * t});
    MakeBox("right", {kHalfWidth + t / 2, 0}, {t, 2 * kHalfHeight + 2 * t});
    MakeBox("bottom", {0, -kHalfHeight - t / 2}, {2 * kHalfWidth, t});
    MakeBox("top", {0, kHalfHeight + t / 2}, {2 * kHalfWidth, t});
    return;
  }
  GameObject* g = GameObject::Create("walls");
  // Five points for four sides: the last repeats the first to close the loop.
  g->AddComponent<EdgeCollider2D>(EdgeCollider2D::Def{
      .points = {{-kHalfWidth, -kHalfHeight}, {kHalfWidth, -kHalfHeight}, {kHalfWidth, kHalfHeight},
                 {-kHalfWidth, kHalfHeight}, {-kHalfWidth, -kHalfHeight}}});
}

TEST_P(BallBounceTest, KeepsItsSpeedAndStaysInside) {
  const BounceCase& c = GetParam();
  world.SetGravity({0, 0});
  BuildWalls(c.walls);
  // Friction could turn speed into spin, and a threshold above 0 could swallow slow impacts, so
  // both are zero.
  GameObject* ball = MakeBall("ball", {0.3f, -0.7f}, kRadius, {.friction = 0, .bounciness = 1, .bounceThreshold = 0});
  auto* counter = ball->AddComponent<BounceCounter>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  const float angle = 37.0f * kDeg2Rad;
  rb->SetVelocity(Vec2{std::cos(angle), std::sin(angle)} * c.speed);

  float slowest = c.speed, fastest = c.speed;
  // The step limit ends the loop if the ball stops bouncing; the count check below then fails.
  for (int step = 0; counter->bounces < kBounces && step < 2'000'000; ++step) {
    world.FixedStep(0.02f);
    Vec3 p = ball->transform()->position();
    // At speed 45 the ball moves 0.9 a step, nine times the box thickness, so it could jump a wall
    // between two steps. The centre is tested, which tolerates a slight overlap at contact.
    ASSERT_LT(std::fabs(p.x), kHalfWidth) << "left the box at step " << step;
    ASSERT_LT(std::fabs(p.y), kHalfHeight) << "left the box at step " << step;
    float speed = rb->velocity().Length();
    // Extremes are kept over all steps, so a loss that is later regained still counts; at speed 20
    // the allowed range is 19.8 to 20.2.
    slowest = std::min(slowest, speed);
    fastest = std::max(fastest, speed);
  }
  EXPECT_EQ(counter->bounces, kBounces);
  EXPECT_GE(slowest, c.speed * 0.99f);
  EXPECT_LE(fastest, c.speed * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(BrickBallSpeeds, BallBounceTest,
                         testing::Values(BounceCase{6, Walls::Boxes}, BounceCase{20, Walls::Boxes},
                                         BounceCase{45, Walls::Boxes}, BounceCase{6, Walls::Edges},
                                         BounceCase{20, Walls::Edges}, BounceCase{45, Walls::Edges}),
                         [](const auto& tp) {
                           // Test names take only letters, digits and underscores, so the speed is
                           // cut to a whole number, as in 6InBoxWalls.
                           return std::to_string(static_cast<int>(tp.param.speed)) +
                                  (tp.param.walls == Walls::Boxes ? "InBoxWalls" : "InEdgeWalls");
                         });

}  // namespace
}  // namespace mg::test
