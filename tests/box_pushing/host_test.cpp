/*
 * Plays the push-box host frame by frame and checks what a player meets: entering a level under
 * the cover, the touch controls, the stick, the message box and the button lock. Most tests write
 * a level file, call StartHost and then read the outcome from the host, the current game or
 * DataConfig::ins(), which all of them share. Queued input and tweens need frames to run, so the
 * checks come after Frames or Seconds. Times are picked to fall clearly before or after the end of
 * a tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_pushing/button_lock_interval.h"
#include "box_pushing/joystick.h"
#include "box_pushing/loading.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_fixture.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/control_builders.h"

namespace mg::pushbox {
namespace {

using test::PushBoxTest;

// Role in column 1, box in column 3, target in column 4: one step and one push to the right would
// solve it. The tests here only need it to load.
const std::vector<std::string> kRoom = {"######", "#@ $.#", "######"};

class HostTest : public PushBoxTest {};

TEST_F(HostTest, StartOpensTheSaveAndBuildsTheResumedLevel) {
  WriteLevel(1, kRoom);
  // The capture must exist before StartHost, or the line logged at start-up would be missed.
  LogCapture log;
  StartHost();
  EXPECT_EQ(PushBoxMain::Ins, host);
  EXPECT_TRUE(log.Contains("推箱子模式1"));
  EXPECT_TRUE(DataConfig::ins().save);
  EXPECT_EQ(DataConfig::ins().mainCamera.Get(), host->mainCamera.Get());
  ASSERT_TRUE(Game());
  EXPECT_EQ(Game()->gameObject()->name, "PushBoxGame");
  EXPECT_EQ(engine().screenSleepTimeout(), Engine::kNeverSleep);
}

TEST_F(HostTest, LevelsOutsideTheSetEnterLevelOne) {
  WriteLevel(1, kRoom);
  WriteLevel(97, kRoom);
  StartHost();
  // 0, 98 and -5 fall back to 1 while 97 stays, so both ends of the range are tried. Levels 1 and
  // 97 have files because entering them loads one.
  for (int lv : {0, 98, -5, 97, 1}) {
    host->EnterLevel(lv);
    EXPECT_EQ(DataConfig::ins().selectedLevel, lv == 97 ? 97 : 1) << lv;
  }
}

TEST_F(HostTest, TheCoverHidesTheOldStageWhileTheNewOneIsBuilt) {
  WriteLevel(1, kRoom);
  WriteLevel(2, kRoom);
  StartHost(true);
  // Long enough for the opening cover to finish, as the steps below need a cover that starts
  // hidden.
  Seconds(2.2f);
  PushBoxGame* first = Game();
  ASSERT_TRUE(first);
  Loading* cover = host->loading.Get();
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  host->EnterLevel(2);
  // Counted from EnterLevel, the checks fall at 0.5 s (cover shown, old board still there), 1.1 s
  // (new board built) and 2.2 s (cover gone).
  Seconds(0.5f);
  EXPECT_TRUE(cover->gameObject()->activeSelf());
  EXPECT_EQ(Game(), first);
  Seconds(0.6f);
  // Only the address is compared, since the first board may already be destroyed.
  EXPECT_NE(Game(), first);
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 2);
  Seconds(1.1f);
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  // A single child shows that the old board was removed and not merely covered.
  EXPECT_EQ(host->stageLayer->childCount(), 1);
}

// "加载中..." used to be drawn over the board while the cover was still see-through.
TEST_F(HostTest, RegressionTheLoadingLabelShowsOnlyOverANearlyOpaqueCover) {
  WriteLevel(1, kRoom);
  StartHost(true);
  Loading* cover = host->loading.Get();
  ASSERT_TRUE(cover->label);
  // Runs at most 100 single frames. If the cover is still active by then, the check after the loop
  // fails instead of the test hanging.
  for (int i = 0; i < 100 && cover->gameObject()->activeSelf(); ++i) {
    Frames(1);
    const float alpha = cover->cg->alpha;
    const float label = cover->label->color.a;
    // The label must be exactly 0 under a cover of, say, 0.5 and nearly full at 1. Between 0.8 and
    // 0.999 nothing is asserted, which leaves the label room to fade.
    if (alpha < 0.8f) {
      EXPECT_EQ(label, 0.0f) << "cover alpha " << alpha;
    } else if (alpha >= 0.999f) {
      EXPECT_GT(label, 0.99f);
    }
  }
  EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(HostTest, BackLobbyWritesTheSaveAndClearsTheStage) {
  WriteLevel(1, kRoom);
  StartHost();
  // Removes whatever was saved so far, so the text read at the end must have been written after
  // this point.
  std::filesystem::remove(SaveFile());
  LogCapture log;
  host->BackLobby();
  Frames(1);
  EXPECT_FALSE(Game());
  EXPECT_FALSE(host->IsPlaying());
  // Compared as raw text, so key order and spacing count as well as the values.
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), R"({"lastLevel":1,"unlockLevel":-1,"completeList":[]})");
}

TEST_F(HostTest, FirstKeyInPlayHidesTheControlsAndATouchBringsThemBack) {
  WriteLevel(1, kRoom);
  StartHost();
  // The mode is 0 until the first input in play, 2 after a key and 1 after a touch. A touch turns
  // 2 into 1, but a key does not turn 1 back into 2.
  EXPECT_EQ(DataConfig::ins().controlMode, 0);
  Key(KeyCode::Space, InputEvent::Kind::KeyDown);
  Frames(2);
  EXPECT_EQ(DataConfig::ins().controlMode, 2);
  CanvasGroup* controls = Game()->_uiCG.Get();
  // Alpha alone would not tell whether the unseen controls still take touches, so both flags are
  // checked too.
  EXPECT_EQ(controls->alpha, 0);
  EXPECT_FALSE(controls->interactable);
  EXPECT_FALSE(controls->blocksRaycasts);
  // A board made in key mode starts with them hidden.
  host->EnterLevel(1);
  Frames(2);
  EXPECT_EQ(Game()->_uiCG->alpha, 0);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {10, 10}));
  Frames(2);
  EXPECT_EQ(DataConfig::ins().controlMode, 1);
  EXPECT_EQ(Game()->_uiCG->alpha, 1);
  EXPECT_TRUE(Game()->_uiCG->interactable);
  EXPECT_TRUE(Game()->_uiCG->blocksRaycasts);
  // Keys after that leave the controls on screen.
  Key(KeyCode::Space, InputEvent::Kind::KeyDown);
  Frames(2);
  EXPECT_EQ(DataConfig::ins().controlMode, 1);
}

TEST_F(HostTest, RegressionKeysPressedInTheLobbyNoLongerDecideTheControlMode) {
  WriteLevel(1, kRoom);
  host = BuildPushBoxMain(nullptr);
  // With no cover there is no fade to wait for, and the board is there two frames after
  // EnterFromLobby.
  host->loading.Reset();
  Frames(1);
  Key(KeyCode::Space, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::Escape, InputEvent::Kind::KeyDown);
  Frames(1);
  // Space is the same key that sets mode 2 during play; here it leaves the mode undecided.
  EXPECT_EQ(DataConfig::ins().controlMode, 0);
  host->EnterFromLobby(1);
  Frames(2);
  EXPECT_EQ(Game()->_uiCG->alpha, 1);
}

TEST_F(HostTest, FitScreenMeasuresTheVisibleAreaFromTheCameraAndTheScreen) {
  WriteLevel(1, kRoom);
  StartHost();
  engine().SetScreenSize({1080, 1920});
  LogCapture log;
  host->mainCamera->orthographicSize = 6.4f;
  host->FitScreen();
  // orthographicSize is half the visible height: 2 * 6.4 = 12.8 units high, and 12.8 * 1080 / 1920
  // = 7.2 units wide.
  EXPECT_NEAR(DataConfig::ins().cameraSize.x, 7.2f, 1e-5f);
  EXPECT_NEAR(DataConfig::ins().cameraSize.y, 12.8f, 1e-5f);
  EXPECT_TRUE(log.Contains("屏幕大小 w:1080  h:1920   size:[7.2, 12.8]"));
}

// The stick alone, with no host in front of it.
class JoystickTest : public PushBoxTest {
 protected:
  JoystickTest() {
    stick = GameObject::Create("stick")->AddComponent<Joystick>();
    // Keeps the values in order, so a test can compare the whole run and notice a value sent
    // twice.
    stick->onStickValueChange = [this](Vec2 v) { fired.push_back(v); };
    Frames(1);
  }
  void Press(KeyCode k) { Key(k, InputEvent::Kind::KeyDown); }
  void Release(KeyCode k) { Key(k, InputEvent::Kind::KeyUp); }
  Joystick* stick = nullptr;
  std::vector<Vec2> fired;
};

TEST_F(JoystickTest, TheMostRecentHeldArrowWins) {
  Press(KeyCode::UpArrow);
  Frames(1);
  Press(KeyCode::LeftArrow);
  Frames(1);
  Release(KeyCode::LeftArrow);
  Frames(1);
  Release(KeyCode::UpArrow);
  Frames(1);
  // Up, then left over it, then up again because it is still held, and zero once nothing is.
  EXPECT_EQ(fired, (std::vector<Vec2>{{0, 1}, {-1, 0}, {0, 1}, {0, 0}}));
}

TEST_F(JoystickTest, KeysPressedTogetherRankRightLeftDownUp) {
  // The press order is right, up, left, down, which differs from the expected ranking, so the
  // order of the events cannot pass for it.
  for (KeyCode k : {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::DownArrow}) Press(k);
  Frames(1);
  EXPECT_EQ(stick->pressedKeys(),
            (std::vector<KeyCode>{KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::UpArrow}));
  // One value for four keys: only the first in the ranking drives the stick.
  EXPECT_EQ(fired, (std::vector<Vec2>{{1, 0}}));
}

TEST_F(JoystickTest, RegressionATapInAFrameWithoutAFixedStepIsNotLost) {
  // Frames of 0.01 s run a fixed step (0.02 s) only every other frame; start right after one.
  uint64_t steps = engine().time().fixedStepCount;
  while (engine().time().fixedStepCount == steps) engine().RunFrame(0.01f);
  steps = engine().time().fixedStepCount;
  Press(KeyCode::RightArrow);
  engine().RunFrame(0.01f);
  ASSERT_EQ(engine().time().fixedStepCount, steps) << "the press frame must run no fixed step";
  // The key is already up again before the next fixed step can run. The press must still be sent,
  // followed by zero, so the tap has to be remembered and not read from the held keys.
  Release(KeyCode::RightArrow);
  for (int i = 0; i < 6; ++i) engine().RunFrame(0.01f);
  EXPECT_EQ(fired, (std::vector<Vec2>{{1, 0}, {0, 0}}));
}

TEST_F(JoystickTest, DragsInsideTheDeadZoneFireNothingAndTheEndFiresZero) {
  GameObject* camObj = GameObject::Create("cam");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 4.8f;  // 100 pixels a unit on a 960-pixel screen
  stick->camera = cam;
  PointerEventData e;
  e.position = {270, 480};
  stick->OnPointerDown(e);
  stick->OnBeginDrag(e);
  e.position = {275, 482};  // 0.05 units
  stick->OnDrag(e);
  EXPECT_TRUE(fired.empty());
  e.position = {370, 480};  // one unit right, capped at maxRadius
  stick->OnDrag(e);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0].x, stick->maxRadius, 1e-4f);
  EXPECT_NEAR(fired[0].y, 0, 1e-4f);
  stick->OnEndDrag(e);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1], Vec2(0, 0));
  // The next keyboard step sends zero once more: the drag's value was still the last one.
  Frames(2);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(HostTest, RegressionATapCentresTheRingAndItsReleasePutsTheRingBack) {
  WriteLevel(1, kRoom);
  StartHost();
  Transform* ring = Game()->_stick->stickBorder.Get();
  auto* rect = dynamic_cast<RectTransform*>(ring);
  ASSERT_TRUE(rect);
  // Taken before the tap, because the release must bring the ring back to exactly this place.
  const Vec3 rest = ring->localPosition();
  const Vec2 tap{300, 650};  // top-left pixels, over the stick area
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, tap));
  Frames(1);
  const Rect r = rect->WorldRect();
  EXPECT_NEAR(r.x + r.width / 2, tap.x, 0.5f);
  // Pointer pixels count from the top and WorldRect from the bottom: 650 on the 960-pixel screen
  // is 960 - 650 = 310.
  EXPECT_NEAR(r.y + r.height / 2, 960 - tap.y, 0.5f);
  input->Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, tap));
  Frames(1);
  EXPECT_EQ(ring->localPosition(), rest);
  EXPECT_EQ(ring->gameObject()->GetComponent<CanvasGroup>()->alpha, 0.5f);
}

class MsgBoxTest : public PushBoxTest {
 protected:
  // Each test begins with level 1 in play, so Game() is there for the test that leaves it.
  MsgBoxTest() {
    WriteLevel(1, kRoom);
    StartHost();
    box = host->msgBox.Get();
  }
  MsgBox* box = nullptr;
};

TEST_F(MsgBoxTest, YesWithoutAnActionJustCloses) {
  // The two nulls stand for the button labels, which then get the default words.
  box->Show("退出游戏？", nullptr, nullptr);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->text->text, "退出游戏？");
  EXPECT_EQ(box->textLabelYes->text, "确定");
  EXPECT_EQ(box->textLabelNo->text, "取消");
  box->OnClickYes();
  // Outlasts the closing tween; until that ends the window stays active.
  Seconds(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(MsgBoxTest, TheClosingButtonsActionRunsOnceAfterTheWindowIsOut) {
  int yes = 0, no = 0;
  box->Show("?", "好", "不", [&] { ++yes; }, [&] { ++no; });
  box->OnClickNo();
  box->OnClickNo();  // while tweening out
  // Zero here shows that the action waits for the tween. The 1 further down shows that the second
  // click was not counted.
  EXPECT_EQ(no, 0);
  Seconds(0.6f);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  box->OnClickYes();  // the yes action stayed stored
  Seconds(0.6f);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
}

TEST_F(MsgBoxTest, KeyModeSelectsCancel) {
  DataConfig::ins().controlMode = 2;
  box->Show("?", nullptr, nullptr);
  EXPECT_TRUE(box->btnCancel->IsSelected());
}

// The gear now opens the sound switches; the operation itself still asks before leaving.
TEST_F(MsgBoxTest, OpenSettingAsksBeforeLeavingAndYesGoesBack) {
  Game()->OnClickOpenSetting();
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->text->text, "退出游戏？");
  EXPECT_TRUE(box->btnCancel->gameObject()->activeSelf());
  box->OnClickYes();
  Seconds(0.6f);
  EXPECT_FALSE(host->IsPlaying());
  EXPECT_EQ(Game(), nullptr);
}

TEST_F(MsgBoxTest, RegressionANoticeOffersOneButtonAndTheNextQuestionTwoAgain) {
  // Kept to show that a notice centres the yes button only for itself: x becomes 0, and the next
  // question puts the button back here.
  const Vec2 yesAt = dynamic_cast<RectTransform*>(box->btnYes->transform())->anchoredPosition();
  box->ShowNotice("此局面无解，请撤销或重来");
  EXPECT_FALSE(box->btnCancel->gameObject()->activeSelf());
  EXPECT_EQ(dynamic_cast<RectTransform*>(box->btnYes->transform())->anchoredPosition().x, 0.0f);
  box->OnClickYes();
  Seconds(0.6f);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  box->Show("退出游戏？", nullptr, nullptr);
  EXPECT_TRUE(box->btnCancel->gameObject()->activeSelf());
  EXPECT_EQ(dynamic_cast<RectTransform*>(box->btnYes->transform())->anchoredPosition(), yesAt);
}

TEST_F(PushBoxTest, ButtonLockIntervalLocksForItsCooldown) {
  Canvas* canvas = CreateCanvas({});
  int clicks = 0;
  Button* b = CreateButton({.name = "b", .onClick = [&] { ++clicks; }}, canvas->transform());
  b->gameObject()->AddComponent<ButtonLockInterval>()->LockCD = 1;
  Frames(1);
  // No pointer event is sent, so the lock has to hang on onClick itself.
  b->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->interactable);
  // With LockCD at 1 second, the checks at 0.9 s and 1.1 s lie on either side of its end.
  Seconds(0.9f);
  EXPECT_FALSE(b->interactable);
  Seconds(0.2f);
  EXPECT_TRUE(b->interactable);
}

}  // namespace
}  // namespace mg::pushbox
