// Volleys at extreme angles: every ball ends caught or returned inside the walls, every volley
// ends by itself, and a long game keeps a steady number of live objects.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>

#include "brick_ball/brick_ball_layout.h"
#include "runtime/physics/rigidbody2d.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

TEST_F(BrickBallTest, BallsNeverLeaveTheFieldAndVolleysEndAtExtremeAngles) {
  StartGame();
  Rng rng(2024);
  for (int volley = 0; volley < 12 && !game()->isGameOver; ++volley) {
    player()->ballMaxCount = player()->ballCount = 20;
    float side = rng.Range(0, 2) == 0 ? -1.0f : 1.0f;
    Fire(side * rng.Range(75.0f, 83.0f));
    bool ended = false;
    for (int frame = 0; frame < 60 * 60 && !ended; ++frame) {
      Step();
      for (const Ref<Ball>& b : player()->activeBall) {
        Vec3 p = b->transform()->position();
        ASSERT_LE(std::fabs(p.x), layout::kHalfWidth) << "volley " << volley;
        ASSERT_LE(p.y, layout::kTop);
        ASSERT_GE(p.y, layout::kFloor);
      }
      ended = !game()->IsLock() || game()->isGameOver;
    }
    ASSERT_TRUE(ended) << "volley " << volley << " never ended";
    if (!game()->isGameOver) field()->DestroyContinueBlock();
  }
}

TEST_F(BrickBallTest, ABallCrossingFlatBetweenTheWallsIsTurnedDownAndCaught) {
  StartGame();
  DropAddBallBlocks();
  for (BlockBase* b : Blocks()) Kill(b);
  Seconds(2);
  player()->ballMaxCount = player()->ballCount = 1;
  Fire(0);
  Step(1);
  Ball* ball = player()->activeBall.front().Get();
  // Exactly sideways, as a corner hit can leave it.
  ball->transform()->SetPosition({0, 0, 0});
  ball->rb->SetVelocity({Ball::kLaunchSpeed, 0});
  ball->_isDestoryOn = true;
  ASSERT_TRUE(RunUntilReady(20));
}

TEST_F(BrickBallTest, ALongGameKeepsASteadyNumberOfLiveObjects) {
  StartGame();
  // Rows hold five or six blocks from turn 101 on; pools have grown to what the game needs
  // by then and must not grow further.
  int atTurn110 = 0;
  while (game()->turnCount < 320) {
    if (game()->turnCount == 110 && atTurn110 == 0) atTurn110 = ActiveObjects();
    player()->ballMaxCount = player()->ballCount = 8;
    Fire(static_cast<float>((game()->turnCount * 37) % 150 - 75));
    ASSERT_TRUE(RunUntilReady());
    ASSERT_FALSE(game()->isGameOver);
    // Keep the field from reaching the bottom, the way a revive would.
    if (field()->blockGroups.size() > 5) field()->DestroyContinueBlock();
  }
  int atEnd = ActiveObjects();
  EXPECT_LE(atEnd, atTurn110 + 20) << "objects at turn 110: " << atTurn110;
}

// The same seed and the same aim give the same volley, ball for ball.
TEST(BrickBallDeterminism, AVolleyReplaysTheSameWithTheSameSeed) {
  auto run = [] {
    TempDir d;
    EngineConfig config;
    config.dataDir = d.path() / "data";
    Engine e(config);
    InstallTweens(e);
    InstallUiLayout(e);
    PhysicsWorld2D::Install(e);
    InstallInput(e);
    InstallAudio(e);
    LobbyExtensions::Instance().Clear();
    InstallBrickBall(e);
    e.LoadScene(Data::scene_play);
    for (int i = 0; i < 40; ++i) e.RunFrame(1.0f / 60);
    Player* player = Player::instance();
    player->ballMaxCount = player->ballCount = 15;
    player->guideLine->transform()->SetRotation(-37);
    player->ShotBall();
    for (int i = 0; i < 120; ++i) e.RunFrame(1.0f / 60);
    uint64_t h = 1469598103934665603ull;
    for (const Ref<Ball>& b : player->activeBall) {
      Vec3 p = b->transform()->position();
      h = (h ^ std::bit_cast<uint32_t>(p.x)) * 1099511628211ull;
      h = (h ^ std::bit_cast<uint32_t>(p.y)) * 1099511628211ull;
    }
    return std::make_pair(h, player->activeBall.size());
  };
  auto first = run();
  auto second = run();
  EXPECT_GT(first.second, 0u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace mg::test
