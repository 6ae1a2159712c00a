/*
 * Runs UI tweens through engine frames, checking their end values and what happens when their
 * target is destroyed midway. The fixture installs the tween system first, since the frames drive
 * the tweens.
 */
#include <gtest/gtest.h>

#include "runtime/tween/tween_system.h"
#include "runtime/ui/ui_tweens.h"
#include "tests/ui/ui_fixture.h"

namespace mg::test {
namespace {

class UiTweens : public UiTest {
 protected:
  UiTweens() { InstallTweens(engine); }
};

TEST_F(UiTweens, FadeFillAndMoveReachTheirEnds) {
  UiImage* img = MakeImage("bar", {400, 100}, {0, 0}, Color::White());
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  DOFade(img, 0.25f, 0.5f);
  DOFillAmount(img, 0.0f, 0.5f);
  DOFade(group, 0.5f, 0.5f);
  DOAnchorPos(img->rectTransform(), {100, -50}, 0.5f);
  Frames(10);
  // Ten frames in, the fade must be strictly between its ends, which rules out a jump.
  EXPECT_LT(img->color.a, 1.0f);
  EXPECT_GT(img->color.a, 0.25f);
  Frames(30);
  EXPECT_FLOAT_EQ(img->color.a, 0.25f);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(img->rectTransform()->anchoredPosition(), (Vec2{100, -50}));
}

TEST_F(UiTweens, TweenEndsQuietlyWithItsGraphic) {
  UiImage* img = MakeImage("bar", {400, 100}, {0, 0}, Color::White());
  bool completed = false;
  DOFade(img, 0, 0.5f).OnComplete([&] { completed = true; });
  Frames(5);
  Destroy(img->gameObject());
  // With the 5 frames before, this outlasts the 40 in which the same length of fade finishes
  // above.
  Frames(40);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace mg::test
