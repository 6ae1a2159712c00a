// The shooter on the real play scene: firing, catching, the return button, pickups and aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "brick_ball/brick_ball_layout.h"
#include "brick_ball/pool_manager.h"
#include "brick_ball/sound_list.h"
#include "runtime/input/pointer_event_data.h"
#include "runtime/physics/rigidbody2d.h"
#include "runtime/render/camera.h"
#include "runtime/render/text_mesh.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// What a volley leaves: every block's place and health, the score, where the next volley
// starts and its balls; and how many frames the volley was in flight.
struct VolleyOutcome {
  std::vector<std::tuple<float, float, int, bool>> blocks;
  int score = 0;
  float nextX = 0;
  int balls = 0;
  int volleyFrames = 0;
};

class VolleySpeedTest : public BrickBallTest {
 protected:
  // A resumed game at turn 150 (150 balls, still leaving when the speed-up comes) with four rows
  // of weak blocks, so that blocks break while the volley flies and later balls pass where they
  // stood; one volley at the same aim,
  // with `presses` speed-ups as soon as each is offered. Runs until the turn has handed back,
  // the new row included.
  VolleyOutcome Play(int presses) {
    engine.rng().Seed(11);
    brickball::GameData::SetSave_Turn(150);
    brickball::GameData::SetSave_Score(0);
    state()->isSaveGameStart = true;
    StartGame();
    for (int i = 0; i < 3; ++i) field()->NextTurn(0);
    Seconds(1);
    int n = 0;
    for (BlockBase* b : Blocks(true, false)) b->blockHealth = 2 + n++ % 5;
    Fire(25);
    VolleyOutcome out;
    for (int frame = 0; frame < 60 * 60 && game()->IsLock() && !game()->isGameOver; ++frame) {
      if (presses > 0 && ui()->btnSpeedUp->activeSelf()) {
        ui()->Click_SpeedUp();
        --presses;
      }
      if (!player()->isReturnBall) ++out.volleyFrames;
      Step();
    }
    EXPECT_EQ(presses, 0) << "every speed-up was offered";
    for (BlockBase* b : Blocks()) {
      Vec3 p = b->transform()->position();
      out.blocks.emplace_back(p.x, p.y, b->blockHealth, b->isBall);
    }
    std::sort(out.blocks.begin(), out.blocks.end());
    out.score = state()->score;
    out.nextX = player()->nextPosition.x;
    out.balls = player()->ballMaxCount;
    return out;
  }
};

// The speed-up runs more of the same physics steps per frame, never longer ones: the volley
// leaves the field it leaves at its own speed, only sooner.
TEST_F(VolleySpeedTest, TheSameAimAtTwiceAndThreeTimesTheSpeedLeavesTheSameFieldSooner) {
  VolleyOutcome normal = Play(0);
  for (int presses : {1, 2}) {
    SCOPED_TRACE(presses + 1);
    VolleyOutcome fast = Play(presses);
    ASSERT_FALSE(normal.blocks.empty());
    EXPECT_EQ(fast.blocks, normal.blocks);
    EXPECT_EQ(fast.score, normal.score);
    EXPECT_EQ(fast.nextX, normal.nextX);
    EXPECT_EQ(fast.balls, normal.balls);
    EXPECT_GT(normal.score, 0) << "the volley broke blocks";
    // Both run 3 s at the normal speed, the fast one then twice or three times as fast.
    const int offered = static_cast<int>(Player::kSpeedUpAfter * 60);
    ASSERT_GT(normal.volleyFrames, offered + 60) << "a volley long enough to speed up";
    EXPECT_LT(fast.volleyFrames - offered, (normal.volleyFrames - offered) * 2 / 3);
  }
}

TEST_F(VolleySpeedTest, TheSpeedUpComesAfterThreeSecondsGoesToThreeAndEachTurnStartsAtOne) {
  brickball::GameData::SetSave_Turn(60);
  state()->isSaveGameStart = true;
  StartGame();
  Fire(25);
  Seconds(2.9f);
  EXPECT_FALSE(ui()->btnSpeedUp->activeSelf()) << "not before 3 s";
  Seconds(0.2f);
  ASSERT_TRUE(ui()->btnSpeedUp->activeSelf());
  EXPECT_EQ(ui()->textSpeedUp->text, "加速 ×2");
  ui()->Click_SpeedUp();
  EXPECT_TRUE(Played(SoundList::sound_common_btn_in));
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(ui()->textSpeedUp->text, "加速 ×3");
  // A pause in between stands the volley still and gives it its speed back.
  ui()->Click_Pause();
  EXPECT_EQ(Time::timeScale(), 0);
  ui()->_PopupPause->Close();
  EXPECT_EQ(Time::timeScale(), 2);
  ui()->Click_SpeedUp();
  EXPECT_EQ(Time::timeScale(), 3);
  Step();
  EXPECT_FALSE(ui()->btnSpeedUp->activeSelf()) << "three times is the fastest";
  ui()->Click_SpeedUp();
  EXPECT_EQ(Time::timeScale(), 3);
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(Time::timeScale(), 1) << "the next turn starts at the normal speed";
  EXPECT_EQ(player()->volleySpeed, 1);
  EXPECT_FALSE(ui()->btnSpeedUp->activeSelf());
}

// Each test starts a game on the play scene, acts on the shooter by Fire, a button call or a
// pointer event, and then lets frames or seconds pass before reading the result. RunUntilReady
// carries a volley to its end, when the ball count is refilled and the next launch point is
// settled. Tests that need more balls set ballMaxCount and ballCount together before firing, since
// the first is the size of a full volley and the second is what is left to launch.
TEST_F(BrickBallTest, WithOneBallTheCountShowsZeroDuringTheVolleyAndOneAfter) {
  StartGame();
  Fire(30);
  Step(2);
  EXPECT_EQ(ui()->textBallCount->text, "x0");
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(ui()->textBallCount->text, "x1");
  EXPECT_EQ(game()->turnCount, 2);
}

TEST_F(BrickBallTest, ABallThatTouchedNothingPassesThroughTheCatchZone) {
  StartGame();
  GameObject* obj = PoolManager::Spawn(player()->selectBall, {1, layout::kCatchTop + 0.3f, 0});
  auto* ball = obj->GetComponent<Ball>();
  // Puts the ball in the same state as a launched one: listed as active and not yet caught.
  player()->activeBall.push_back(ball);
  ball->isReset = false;
  ball->rb->SetVelocity({0, -2});
  // Inside the zone but never touched anything: not caught.
  Seconds(0.2f);
  EXPECT_LT(obj->transform()->position().y, layout::kCatchTop);
  EXPECT_FALSE(ball->isReset);
  // The floor under the zone arms it, and the zone then takes it.
  Seconds(1);
  EXPECT_TRUE(ball->isReset);
}

TEST_F(BrickBallTest, TheFirstBallBackSetsTheNextLaunchPoint) {
  StartGame();
  Fire(-40);
  ASSERT_TRUE(RunUntilReady());
  float x = player()->nextPosition.x;
  // A slanted shot comes back away from the centre, so a launch point still at 0 would mean that
  // it was never moved.
  EXPECT_NE(x, 0);
  EXPECT_NEAR(player()->guideLine->transform()->position().x, x, 1e-5);
  EXPECT_FLOAT_EQ(player()->guideLine->transform()->rotation(), 0);
}

TEST_F(BrickBallTest, ReturnBeforeAnyBallIsBackKeepsTheLaunchPointAndASecondPressDoesNothing) {
  StartGame();
  // Ten balls keep the volley in flight long enough for the button to be pressed before any is
  // back.
  player()->ballMaxCount = player()->ballCount = 10;
  Fire(20);
  Seconds(0.5f);
  // Taken before the press: with no ball back, this is still the point the volley left from.
  Vec3 launch = player()->nextPosition;
  ui()->Click_ReturnBall();
  EXPECT_TRUE(player()->isReturnBall);
  // The length of the play log shows whether a press had any effect.
  size_t plays = audio->playLog().size();
  ui()->Click_ReturnBall();
  EXPECT_EQ(audio->playLog().size(), plays) << "the second press is ignored";
  ASSERT_TRUE(RunUntilReady(3));
  EXPECT_FLOAT_EQ(player()->nextPosition.x, launch.x);
  EXPECT_TRUE(player()->activeBall.empty());
}

TEST_F(BrickBallTest, ReturnWhileBallsLeaveStopsTheLaunchAndTheNextVolleyIsFull) {
  StartGame();
  player()->ballMaxCount = player()->ballCount = 30;
  Fire(10);
  Step(6);  // a few balls are out
  // ballCount falls by one for each ball that leaves. The two checks below make sure that the
  // press comes in the middle of the launch, with some balls out and some still waiting.
  int launched = 30 - player()->ballCount;
  ASSERT_GT(launched, 0);
  ASSERT_LT(launched, 30);
  ui()->Click_ReturnBall();
  ASSERT_TRUE(RunUntilReady(3));
  EXPECT_EQ(player()->ballMaxCount, 30 + 0 * launched);
  EXPECT_EQ(player()->ballCount, 30);
  Fire(10);
  // Two seconds are enough for all thirty to leave; a launch still stopped by the earlier return
  // would leave some behind.
  Seconds(2);
  EXPECT_EQ(player()->ballCount, 0);
}

TEST_F(BrickBallTest, ThreePickupsInOneVolleyShowPlusThreeAndAddThreeBalls) {
  StartGame();
  // Two more rows beside the opening one, each with one add-ball block, make the three pickups.
  for (int i = 0; i < 2; ++i) field()->SpwanBlock(0, 5);
  std::vector<BlockBase*> pickups = Blocks(false, true);
  ASSERT_EQ(pickups.size(), 3u);
  player()->ballMaxCount = player()->ballCount = 1;
  Fire(0);
  Step(1);
  GameObject* ball = player()->activeBall.front()->gameObject();
  // The contacts are called directly, so all three fall in the same volley whatever path the ball
  // takes.
  for (BlockBase* p : pickups) p->OnTriggerEnter2D(ball->GetComponent<Collider2D>());
  EXPECT_TRUE(Played("sound_play_sfx_addball"));
  ASSERT_TRUE(RunUntilReady());
  EXPECT_EQ(player()->textGetBallCount->text, "+3");
  // One ball at the start and three pickups make 4.
  EXPECT_EQ(player()->ballMaxCount, 4);
  for (BlockBase* p : pickups) EXPECT_TRUE(p->isDestory);
}

TEST_F(BrickBallTest, TheAimNeverLeavesEightyThreeDegrees) {
  StartGame();
  auto* aim = GameObject::Find("dragArea")->GetComponent<DragRotation>();
  Camera* camera = Camera::main();
  Vec3 pivot = camera->WorldToScreenPoint(player()->guideLine->transform()->position());
  // The hard directions: almost level on both sides, below the launcher, exactly level, and
  // straight up. The first lies about 89.9 degrees from upright, so it has to be held back to 83.
  const Vec2 pointers[] = {{pivot.x + 400, pivot.y + 1}, {pivot.x - 400, pivot.y + 1}, {pivot.x + 50, pivot.y - 200},
                           {pivot.x - 300, pivot.y}, {pivot.x, pivot.y + 500}};
  for (Vec2 p : pointers) {
    PointerEventData data;
    data.position = p;
    aim->OnPointerDown(data);
    float angle = player()->guideLine->transform()->rotation();
    EXPECT_LE(std::fabs(angle), 83.0f + 1e-4f);
    // Ends the press by hand, so that the next pointer begins a new one.
    aim->isInteractable = false;
  }
}

TEST_F(BrickBallTest, AimInputIsRefusedWhileLocked) {
  StartGame();
  auto* aim = GameObject::Find("dragArea")->GetComponent<DragRotation>();
  game()->isLock = true;
  PointerEventData data;
  // A point well off to the side, which would turn the guide if the press were taken; the angle of
  // 0 therefore shows the refusal.
  data.position = {10, 300};
  aim->OnPointerDown(data);
  EXPECT_FALSE(aim->isInteractable);
  EXPECT_FLOAT_EQ(player()->guideLine->transform()->rotation(), 0);
}

TEST_F(BrickBallTest, TheGuideBendsAtAWallAndMarksTheBounce) {
  StartGame();
  // A positive angle leans to the left. The line then has three points: the launcher, the bounce
  // and the end.
  player()->guideLine->transform()->SetRotation(60);
  Step(3);
  std::vector<Vec2> points = player()->guideLine->Points();
  ASSERT_EQ(points.size(), 3u);
  // The bounce lies where a ball's centre meets the left wall.
  EXPECT_NEAR(points[1].x, -layout::kHalfWidth + layout::kBallRadius, 1e-3);
  EXPECT_TRUE(player()->guideLine->dots[0]->gameObject()->activeSelf());
}

TEST_F(BrickBallTest, ThePauseStandsEverythingStillUntilClosed) {
  StartGame();
  Fire(15);
  Step(10);
  Ball* ball = player()->activeBall.front().Get();
  Vec3 at = ball->transform()->position();
  ui()->Click_Pause();
  EXPECT_EQ(Time::timeScale(), 0);
  // Frames go on running during the pause; only the scaled time stands still, so the position must
  // be exactly the same.
  Step(30);
  EXPECT_EQ(ball->transform()->position(), at);
  ui()->_PopupPause->Close();
  EXPECT_EQ(Time::timeScale(), 1);
  Step(3);
  EXPECT_NE(ball->transform()->position(), at);
}

}  // namespace
}  // namespace mg::test
