/*
 * Checks the easing curves against known values, at both ends, beyond their input range and
 * through their names in both directions, with no engine or running tween.
 */
#include <gtest/gtest.h>

#include "runtime/tween/ease.h"

namespace mg {
namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownPoints) {
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and OutBounce first touches 1 at 1 / 2.75.
  const EasePoint points[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 1 / 2.75f, 1}, {Ease::Flash, 0.5f, 1},
  };
  for (const EasePoint& p : points)
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndHasAName) {
  for (int i = 0; i <= static_cast<int>(Ease::Flash); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-5f) << EaseName(e);
    // Flash already reaches 1 halfway, so no end value is asked of it.
    if (e != Ease::Flash) {
      EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-5f) << EaseName(e);
    }
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_FALSE(EaseFromName("OutWobble").has_value());
}

TEST(EaseTest, BackOvershootsAndInputIsClamped) {
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0);
  EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.2f), 1);
  EXPECT_EQ(EvaluateEase(Ease::OutQuad, 2), 1);
  EXPECT_EQ(EvaluateEase(Ease::OutQuad, -1), 0);
}

}  // namespace
}  // namespace mg
