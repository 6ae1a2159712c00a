/*
 * Runs the transform shortcuts through a real engine, where the frame loop advances the tweens and
 * the results are read back from the transforms. The frame lengths are binary fractions, so a
 * number of frames adds up to an exact time and half-way values can be checked. The last test uses
 * no engine fixture, because it covers the shortcuts when no engine exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/log.h"
#include "runtime/transform.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/tween/tweens.h"
#include "tests/runtime/engine_fixture.h"

namespace mg::test {
namespace {

class TransformTweensTest : public EngineTest {
 protected:
  Transform* Make(const char* name, Vec3 at = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(at);
    return t;
  }
  static constexpr float kDt = 0.125f;  // exact in binary, so frame counts are exact
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTweensTest, MoveRunsInTheFrameLoopAndLandsOnTarget) {
  Transform* t = Make("mover", {1, 1, 0});
  bool landed = false;
  DOMove(t, {3, 5, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
  // Two frames are 0.25 s of 0.5 s, so the linear move stands at the midpoint of (1, 1) and (3,
  // 5), which is (2, 3).
  Frames(2, kDt);
  ExpectNear(t->position(), {2, 3, 0});
  Frames(2, kDt);
  ExpectNear(t->position(), {3, 5, 0});
  EXPECT_TRUE(landed);
}

TEST_F(TransformTweensTest, RelativeLocalMoveScaleAndRotate) {
  Transform* parent = Make("parent", {10, 0, 0});
  Transform* child = GameObject::Create("child", parent)->transform();
  DOLocalMoveY(child, 0.5f, 0.25f).SetRelative();
  DOScale(child, 2, 0.25f);
  // A full turn ends where it began, so the angle must pass through -180 half-way and not be
  // shortened to no turn at all.
  DOLocalRotate(child, -360, 0.25f).SetEase(Ease::Linear);
  Frames(1, kDt);
  EXPECT_NEAR(child->localRotation(), -180, 1e-3f);
  Frames(1, kDt);
  // The local offset of 0.5 adds to the parent's position, which gives (10, 0.5) in the world.
  ExpectNear(child->position(), {10, 0.5f, 0});
  ExpectNear(child->localScale(), {2, 2, 2});
  EXPECT_NEAR(child->localRotation(), -360, 1e-3f);
}

TEST_F(TransformTweensTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Transform* scaled = Make("scaled");
  Transform* unscaled = Make("unscaled");
  DOMoveX(scaled, 1, 1).SetEase(Ease::Linear);
  DOMoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  // Four frames are 0.5 s of real time, half of the unscaled tween.
  Frames(4, kDt);
  EXPECT_EQ(scaled->position().x, 0);
  EXPECT_NEAR(unscaled->position().x, 0.5f, 1e-5f);
}

TEST_F(TransformTweensTest, DestroyedObjectStopsItsTweensQuietly) {
  Transform* t = Make("gone");
  std::vector<std::string> calls;
  DOMove(t, {5, 0, 0}, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
  Frames(1, kDt);
  EXPECT_TRUE(IsTweening(t));
  Destroy(t->gameObject());
  // Ten frames last 1.25 s, longer than the tween, so a surviving one would have completed by now.
  Frames(10, kDt);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Tweens()->ActiveCount(), 0);
}

TEST_F(TransformTweensTest, KillTweensOfCompletesOnRequest) {
  Transform* t = Make("pressed");
  DOScale(t, 0.95f, 0.1f);
  DOMoveY(t, 2, 1);
  EXPECT_EQ(KillTweensOf(t, true), 2);
  ExpectNear(t->localScale(), {0.95f, 0.95f, 0.95f});
  EXPECT_EQ(t->position().y, 2);
  EXPECT_FALSE(IsTweening(t));
}

TEST_F(TransformTweensTest, ShakeMovesAroundAndReturnsHome) {
  Transform* cam = Make("camera", {0, 1, -10});
  DOShakePosition(cam, 0.5f, {0, 0.2f, 0}, 10, 90, true).SetEase(Ease::Linear);
  float reach = 0;
  // Seven frames end at 0.4375 s, still inside the shake. The two after the loop pass 0.5 s.
  for (int i = 0; i < 7; ++i) {
    Frames(1, 1.0f / 16);
    EXPECT_EQ(cam->position().x, 0);
    EXPECT_LE(std::abs(cam->position().y - 1), 0.2f + 1e-5f);
    reach = std::max(reach, std::abs(cam->position().y - 1));
  }
  EXPECT_GT(reach, 0);
  Frames(2, 1.0f / 16);
  ExpectNear(cam->position(), {0, 1, -10});
}

TEST(TweensWithoutEngineTest, GiveInertHandlesAndLogTheError) {
  // An engine left over from another test would make the checks below meaningless.
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  LogCapture log;
  float v = 0;
  Tween t = DOFloat(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::OutBack);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.ContainsError("tween: no engine"));
  EXPECT_EQ(KillTweensOf(ObjectId{1, 1}), 0);
}

}  // namespace
}  // namespace mg::test
