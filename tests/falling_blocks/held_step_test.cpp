// Held sideways steps: the arrow keys and the touch pad's buttons step at once, then repeat
// after 170 ms every 50 ms, each step still refused by the board; a held turn does not repeat;
// the release, a pause, a time scale of 0 and a landing end the repeat.
#include <gtest/gtest.h>

#include <cmath>

#include "falling_blocks/eluosi_block_play_panel.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/ui_controls_install.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

constexpr float kMs = 0.001f;

// Milliseconds after the press at which the shape stepped sideways, over `ms` frames of one
// millisecond each; the press's own frame is 0.
std::vector<int> StepTimes(Engine& engine, ELuoSiBlockShape* shape, int ms) {
  std::vector<int> times;
  float x = shape->transform()->position().x;
  for (int at = 0; at <= ms; ++at) {
    engine.RunFrame(kMs);
    float now = shape->transform()->position().x;
    if (now != x) times.push_back(at);
    x = now;
  }
  return times;
}

// Each time within a frame of the one wanted.
void ExpectTimes(const std::vector<int>& got, const std::vector<int>& want) {
  ASSERT_EQ(got.size(), want.size()) << testing::PrintToString(got);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1) << i << ": " << testing::PrintToString(got);
}

class HeldStep : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    BuildCore();
  }
  // The current shape, running but never falling on its own.
  ELuoSiBlockShape* Current(const std::string& name, Vec2i root) {
    ELuoSiBlockShape* shape = Shape(name, root, false);
    shape->normalStepTime = 1000;
    gm->currentELuoSiBlockShape = shape;
    gm->StartGame();
    return shape;
  }
  static float X(ELuoSiBlockShape* s) { return s->transform()->position().x; }
  void Ms(int ms) { Frames(ms, kMs); }
};

TEST_F(HeldStep, AHeldArrowStepsAtOnceThenEveryFiftyMillisecondsAfterAHundredAndSeventy) {
  struct Case {
    const char* name;
    KeyCode key;
    int fromX;
    Cells settled;
    std::vector<int> times;
    float endX;
  };
  const Case cases[] = {
      // The I spans four columns: six steps from one wall to the other, then the wall refuses.
      {"right to the wall", KeyCode::RightArrow, 1, {}, {0, 170, 220, 270, 320, 370}, 7},
      {"left to the wall", KeyCode::LeftArrow, 7, {}, {0, 170, 220, 270, 320, 370}, 1},
      {"right into a settled block", KeyCode::RightArrow, 1, {{6, 10}}, {0, 170}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->RefreshGame();
    Put(c.settled);
    ELuoSiBlockShape* shape = Current("I", {c.fromX, 10});
    Step();
    Key(c.key, InputEvent::Kind::KeyDown);
    ExpectTimes(StepTimes(engine, shape, 600), c.times);
    EXPECT_EQ(X(shape), c.endX);
    Key(c.key, InputEvent::Kind::KeyUp);
    Step();
  }
}

TEST_F(HeldStep, ReleasingTheArrowStopsTheRepeat) {
  ELuoSiBlockShape* shape = Current("I", {1, 10});
  Step();
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
  Ms(230);  // the press, and repeats at 170 and 220 ms
  EXPECT_EQ(X(shape), 4);
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyUp);
  Ms(500);
  EXPECT_EQ(X(shape), 4);
}

TEST_F(HeldStep, TheNewestPressTakesOverTheRepeat) {
  ELuoSiBlockShape* shape = Current("I", {4, 10});
  Step();
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
  Ms(100);
  EXPECT_EQ(X(shape), 5);
  Key(KeyCode::LeftArrow, InputEvent::Kind::KeyDown);  // right still held
  Ms(1);
  EXPECT_EQ(X(shape), 4);
  Ms(168);
  EXPECT_EQ(X(shape), 4);  // neither repeats before left's own 170 ms
  Ms(3);
  EXPECT_EQ(X(shape), 3);
}

TEST_F(HeldStep, AHeldTurnKeyTurnsOnce) {
  ELuoSiBlockShape* shape = Current("T", {4, 10});
  Step();
  Key(KeyCode::UpArrow, InputEvent::Kind::KeyDown);
  Ms(1000);
  EXPECT_EQ(shape->transform()->rotation(), 270.0f);
  EXPECT_EQ(X(shape), 4);
}

TEST_F(HeldStep, PausingOrATimeScaleOfZeroEndsTheRepeat) {
  for (bool byPanel : {true, false}) {
    SCOPED_TRACE(byPanel ? "the pause panel" : "time scale 0");
    ELuoSiBlockShape* shape = Current("I", {1, 10});
    Step();
    Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
    Ms(100);
    EXPECT_EQ(X(shape), 2);
    if (byPanel) {
      bus->Fire(ELuoSiBlockUIEvent::GAME_PAUSE);
    } else {
      Time::SetTimeScale(0);
    }
    Ms(300);
    if (byPanel) {
      view->TabbarOnTab(ELuoSiBlockView::kTabContinue);
    } else {
      Time::SetTimeScale(1);
    }
    Ms(500);  // the key is still down, but play stopped since its press
    EXPECT_EQ(X(shape), 2);
    EXPECT_EQ(shape->heldStep(), 0);
    Key(KeyCode::RightArrow, InputEvent::Kind::KeyUp);
    Step();
    Destroy(shape->gameObject());
  }
}

TEST_F(HeldStep, ALandingEndsTheRepeatAndTheNextShapeWaitsForANewPress) {
  ELuoSiBlockShape* shape = Current("I", {1, 0});
  shape->normalStepTime = 0.1f;  // lands at its first fall
  Step();
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
  Ms(150);
  ASSERT_TRUE(shape->hasLanded());
  EXPECT_EQ(X(shape), 2);
  EXPECT_EQ(shape->heldStep(), 0);
  ELuoSiBlockShape* next = gm->CurrentShape();
  ASSERT_TRUE(next && next != shape);
  float x = X(next);
  Ms(400);  // the key is still down
  EXPECT_EQ(X(next), x);
}

// The touch pad in the whole scene, pressed where a finger would press.
class HeldStepButton : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    InstallUiControls(engine);  // presses reach the buttons through the UI raycast
    LoadGameScene();
    gm = ELuoSiBlockGameManager::Instance();
    ASSERT_TRUE(gm && ELuoSiBlockController::Instance());
    play = static_cast<ELuoSiBlockPlayPanel*>(ELuoSiBlockController::Instance()->eLuoSiBlockView->scoreInfopanel.Get());
    shape = gm->CurrentShape();
    ASSERT_TRUE(play && shape);
    // Every shape has room for six steps right from here.
    shape->transform()->SetPosition({1, 15, 0});
  }
  // The button's centre in window pixels from the top left.
  Vec2 CentreOf(const Ref<Button>& button) {
    Rect r = static_cast<RectTransform*>(button->transform())->WorldRect();
    return {r.x + r.width / 2, static_cast<float>(engine.screenSize().y) - (r.y + r.height / 2)};
  }
  void Press(const Ref<Button>& button, InputEvent::Kind kind) {
    input->Queue(InputEvent::Pointer(kind, CentreOf(button)));
  }
  ELuoSiBlockPlayPanel* play = nullptr;
  ELuoSiBlockShape* shape = nullptr;
};

TEST_F(HeldStepButton, AHeldButtonStepsAtOnceThenRepeatsAndItsReleaseAddsNoStep) {
  const float x = shape->transform()->position().x;
  Press(play->rightButton, InputEvent::Kind::PointerDown);
  ExpectTimes(StepTimes(engine, shape, 300), {0, 170, 220, 270});
  Press(play->rightButton, InputEvent::Kind::PointerUp);
  Frames(300, kMs);
  EXPECT_EQ(shape->transform()->position().x, x + 4);

  Press(play->leftButton, InputEvent::Kind::PointerDown);
  Frames(1, kMs);
  EXPECT_EQ(shape->transform()->position().x, x + 3);
  Press(play->leftButton, InputEvent::Kind::PointerUp);  // a tap: one step
  Frames(300, kMs);
  EXPECT_EQ(shape->transform()->position().x, x + 3);
}

TEST_F(HeldStepButton, AHeldTurnButtonTurnsOnce) {
  Press(play->upButton, InputEvent::Kind::PointerDown);
  Frames(1000, kMs);
  Press(play->upButton, InputEvent::Kind::PointerUp);
  Frames(1, kMs);
  EXPECT_EQ(shape->transform()->rotation(), 270.0f);
  Frames(500, kMs);
  EXPECT_EQ(shape->transform()->rotation(), 270.0f);
}

}  // namespace
}  // namespace mg::test
