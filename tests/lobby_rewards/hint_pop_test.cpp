/*
 * Steps the hint label's animation frame by frame and checks its height, opacity and showing flag
 * on the way. SetUp places the label at y = 300; ShowHint sets the text and starts a run that
 * rises to that height while fading in, holds, then fades out.
 */
#include "lobby/rewards/hint_pop.h"

#include <gtest/gtest.h>

#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/log.h"
#include "tests/lobby_rewards/rewards_fixture.h"

namespace mg::test {
namespace {

class Hint : public RewardsTest {
 protected:
  void SetUp() override {
    Canvas* canvas = CreateCanvas({});
    GameObject* label = GameObject::CreateWith<RectTransform>("hint", canvas->transform());
    rect = static_cast<RectTransform*>(label->transform());
    rect->SetAnchoredPosition({0, 300});
    text = label->AddComponent<Text>();
    Engine::BuildScope scope;
    hint = label->AddComponent<HintPop>();
    hint->contextText = text;
  }
  // SetUp adds no CanvasGroup itself, so this relies on one arriving with the components it does
  // add.
  float Alpha() const { return rect->gameObject()->GetComponent<CanvasGroup>()->alpha; }
  float Y() const { return rect->anchoredPosition().y; }

  RectTransform* rect = nullptr;
  Text* text = nullptr;
  HintPop* hint = nullptr;
};

TEST_F(Hint, RisesIntoPlaceFadingInThenFadesOut) {
  EXPECT_EQ(Alpha(), 0);
  hint->ShowHint("金币不足");
  EXPECT_EQ(text->text, "金币不足");
  Frames(12);  // 0.2 s: on the way up
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  EXPECT_LT(Y(), 300);
  EXPECT_GT(Y(), 300 - HintPop::kRise);
  Frames(30);  // 0.7 s: resting, fully shown
  EXPECT_FLOAT_EQ(Y(), 300);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(hint->isShowing());
  // 12 + 30 + 80 = 122 frames, a little over 2 s in all.
  Frames(80);  // past the hold and the fade
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(hint->isShowing());
}

TEST_F(Hint, ASecondHintRestartsTheAnimationWithItsText) {
  hint->ShowHint("first");
  Frames(40);
  ASSERT_EQ(Alpha(), 1);
  const RoutineHandle first = hint->upAniCor;
  hint->ShowHint("second");
  EXPECT_NE(hint->upAniCor, first);
  EXPECT_EQ(text->text, "second");
  Frames(1);
  // One frame into a new run the label is low and faint again. Had the first run gone on, alpha
  // would still be 1 and y 300.
  EXPECT_LT(Alpha(), 0.2f);
  EXPECT_LT(Y(), 300 - HintPop::kRise * 0.5f);
}

TEST_F(Hint, AHintOnAnInactiveLabelIsReportedNotSilentlyLost) {
  rect->gameObject()->SetActive(false);
  LogCapture log;
  hint->ShowHint("金币不足");
  EXPECT_FALSE(hint->isShowing());
  // The quoted name is that of the label object created in SetUp.
  EXPECT_TRUE(log.ContainsError("hint: \"hint\" is inactive"));
}

}  // namespace
}  // namespace mg::test
