// The aids beyond the rules: the hint from the solver, the dead-box tint, restart and the
// step and push counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "box_pushing/box.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/save_model.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {
namespace {

using test::PushBoxTest;

// Role (1,3); boxes (3,3) and (2,1); targets (5,3) and (5,1).
const std::vector<std::string> kTwoRooms = {
    "#######",
    "#     #",
    "#@ $ .#",
    "#     #",
    "# $  .#",
    "#######",
};

class PlayAidsTest : public PushBoxTest {
 protected:
  void Start(const std::vector<std::string>& rows) {
    WriteLevel(1, rows);
    StartHost();
    ASSERT_TRUE(Game());
  }
  void Tap(EDir dir) {
    Game()->OnClickArrow(static_cast<int>(dir));
    Seconds(0.3f);
  }
  // Frames until the hint has answered; false when it was still thinking after `limit`.
  bool AwaitHint(int limit = 300) {
    for (int i = 0; i < limit && Game()->hintThinking(); ++i) Frames(1);
    return !Game()->hintThinking();
  }
  std::string HintLabel() const { return Game()->hintBtn->GetComponentInChildren<Text>()->text; }
  // A shipped level that takes the hint some forty thousand states at its start.
  void StartShippedLevel93() {
    std::filesystem::copy_file(std::filesystem::path(MINIGAMES_SOURCE_ASSETS_DIR) / "Levels" / "level93.xml",
                               dir.path() / "assets" / "Levels" / "level1.xml");
    StartHost();
    ASSERT_TRUE(Game());
  }
  Box* BoxAt(int idx) const { return dynamic_cast<Box*>(Game()->dynamicUnitList()[static_cast<size_t>(idx)].Get()); }
  std::string Counters() const { return Game()->stepText->text; }
  // Follows the hint until the level is won; false when a hint was not a push or the walk
  // and the push did not replay.
  bool PlayHints(int maxPushes) {
    for (int n = 0; n < maxPushes && !Game()->isPassed(); ++n) {
      Game()->OnClickHint();
      const PushHint hint = Game()->lastHint();
      if (hint.kind != PushHint::Kind::Push) return false;
      for (Vec2i cell : hint.walk) {
        Vec2i from = RoleCell();
        EDir dir = cell.x > from.x ? EDir::RIGHT : cell.x < from.x ? EDir::LEFT : cell.y > from.y ? EDir::UP : EDir::DOWN;
        Tap(dir);
        if (RoleCell() != cell) return false;
      }
      Tap(hint.dir);
    }
    return Game()->isPassed();
  }
};

TEST_F(PlayAidsTest, HintFromAMidLevelPositionReplaysToAWin) {
  Start(kTwoRooms);
  Tap(EDir::DOWN);
  Tap(EDir::RIGHT);  // to (2,2), nothing pushed
  ASSERT_FALSE(Game()->isPassed());
  Game()->OnClickHint();
  const PushHint hint = Game()->lastHint();
  ASSERT_EQ(hint.kind, PushHint::Kind::Push);
  EXPECT_EQ(hint.pushesLeft, 5);
  ASSERT_NE(Game()->hintMarks.Get(), nullptr);  // the marks are drawn
  EXPECT_TRUE(PlayHints(10));
}

// Relative luminance and contrast of two opaque colours, as the accessibility guidelines reckon them.
float Luminance(Color c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The walk to the push was drawn in half-transparent white dots, all but invisible on the
// cream floor.
TEST_F(PlayAidsTest, RegressionTheHintsWalkWasWhiteOnTheCreamFloor) {
  Start(kTwoRooms);
  Tap(EDir::DOWN);  // off the straight line, so the hint needs a walk first
  Game()->OnClickHint();
  ASSERT_EQ(Game()->lastHint().kind, PushHint::Kind::Push);
  ASSERT_FALSE(Game()->lastHint().walk.empty());
  Transform* marks = Game()->hintMarks.Get();
  ASSERT_TRUE(marks);
  const Color floor = Color::Rgb(0xf3e9d6);  // the floor tile's face
  int trail = 0;
  for (Transform* mark : marks->children()) {
    if (mark->gameObject()->name.rfind("hintTrail", 0) != 0) continue;
    ++trail;
    const Color c = mark->gameObject()->GetComponent<SpriteRenderer>()->color;  // over a white dot
    const Color seen{c.r * c.a + floor.r * (1 - c.a), c.g * c.a + floor.g * (1 - c.a), c.b * c.a + floor.b * (1 - c.a), 1};
    EXPECT_GE(Contrast(seen, floor), 1.8f) << mark->gameObject()->name;
  }
  EXPECT_EQ(trail, static_cast<int>(Game()->lastHint().walk.size()));
}

TEST_F(PlayAidsTest, HintMarksGoAwayWithTheNextMove) {
  Start(kTwoRooms);
  Game()->OnClickHint();
  ASSERT_NE(Game()->hintMarks.Get(), nullptr);
  Tap(EDir::DOWN);
  EXPECT_EQ(Game()->hintMarks.Get(), nullptr);
}

struct LargeBoard {
  const char* name;
  std::vector<std::string> rows;
  int pushes;
  friend void PrintTo(const LargeBoard& c, std::ostream* os) { *os << c.name; }
};

class HintOnLargeBoards : public PlayAidsTest, public testing::WithParamInterface<LargeBoard> {};

// Boards beyond 7 boxes or 255 floor cells were "unsupported" by the solver, and the hint
// told the player that a winnable level had no solution.
TEST_P(HintOnLargeBoards, RegressionASolvableBoardWasCalledUnsolvable) {
  Start(GetParam().rows);
  Game()->OnClickHint();
  ASSERT_TRUE(AwaitHint());
  EXPECT_EQ(Game()->lastHint().kind, PushHint::Kind::Push);
  EXPECT_EQ(Game()->lastHint().pushesLeft, GetParam().pushes);
  EXPECT_FALSE(host->msgBox->gameObject()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HintOnLargeBoards,
    testing::Values(
        LargeBoard{"EightBoxes", {"###########", "#@        #", "# $$$$$$$$#", "# ........#", "#         #", "###########"}, 8},
        LargeBoard{"ThreeHundredFloorCells",
                   {"######################", "#@                   #", "#                    #", "#                    #",
                    "#                    #", "#                    #", "#                    #", "#      $   .         #",
                    "#                    #", "#                    #", "#                    #", "#                    #",
                    "#                    #", "#                    #", "#                    #", "#                    #",
                    "######################"},
                   4}),
    [](const testing::TestParamInfo<LargeBoard>& p) { return std::string(p.param.name); });

TEST_F(PlayAidsTest, AHintThatTakesLongerThinksAcrossFramesThenAnswers) {
  StartShippedLevel93();
  Game()->OnClickHint();
  EXPECT_TRUE(Game()->hintThinking());
  EXPECT_EQ(HintLabel(), "思考中");
  EXPECT_EQ(Game()->hintMarks.Get(), nullptr);
  Frames(1);
  EXPECT_TRUE(Game()->hintThinking());
  ASSERT_TRUE(AwaitHint());
  EXPECT_EQ(Game()->lastHint().kind, PushHint::Kind::Push);
  EXPECT_EQ(Game()->lastHint().pushesLeft, 36);  // the shipped solution's pushes
  EXPECT_NE(Game()->hintMarks.Get(), nullptr);
  EXPECT_EQ(HintLabel(), "提示");
  EXPECT_EQ(Game()->hintBtn->GetComponentInChildren<Text>()->color.a, 1.0f);  // no longer pulsing
}

struct HintCancel {
  const char* name;
  enum class Way { SecondPress, Move, LeaveTheLevel } way;
  friend void PrintTo(const HintCancel& c, std::ostream* os) { *os << c.name; }
};

class HintCancels : public PlayAidsTest, public testing::WithParamInterface<HintCancel> {};

TEST_P(HintCancels, AThinkingHintStopsAndNeverAnswers) {
  StartShippedLevel93();
  Game()->OnClickHint();
  Frames(1);
  ASSERT_TRUE(Game()->hintThinking());
  switch (GetParam().way) {
    case HintCancel::Way::SecondPress: Game()->OnClickHint(); break;
    case HintCancel::Way::Move:
      for (EDir d : {EDir::UP, EDir::DOWN, EDir::LEFT, EDir::RIGHT}) Tap(d);
      ASSERT_GT(Game()->steps(), 0);
      break;
    case HintCancel::Way::LeaveTheLevel: host->BackLobby(); break;
  }
  Frames(300);
  if (!Game()) return;  // the level was left
  EXPECT_FALSE(Game()->hintThinking());
  EXPECT_EQ(HintLabel(), "提示");
  EXPECT_EQ(Game()->hintMarks.Get(), nullptr);
  EXPECT_FALSE(host->msgBox->gameObject()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HintCancels,
    testing::Values(HintCancel{"ASecondPress", HintCancel::Way::SecondPress}, HintCancel{"AMove", HintCancel::Way::Move},
                    HintCancel{"LeavingTheLevel", HintCancel::Way::LeaveTheLevel}),
    [](const testing::TestParamInfo<HintCancel>& p) { return std::string(p.param.name); });

// Walks round to (3,1) and pushes the lower box left into the corner (1,1).
constexpr EDir kIntoTheCorner[] = {EDir::RIGHT, EDir::DOWN, EDir::RIGHT, EDir::DOWN, EDir::LEFT};

TEST_F(PlayAidsTest, DeadPositionAnswersThatNoSolutionExists) {
  Start(kTwoRooms);
  for (EDir d : kIntoTheCorner) Tap(d);
  ASSERT_EQ(BoxAt(1)->TileCell(), (Vec2i{1, 1}));
  Game()->OnClickHint();
  EXPECT_EQ(Game()->lastHint().kind, PushHint::Kind::NoSolution);
  EXPECT_EQ(Game()->hintMarks.Get(), nullptr);
  MsgBox* box = host->msgBox.Get();
  ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
}

TEST_F(PlayAidsTest, BoxPushedIntoACornerTurnsTheWarningColourAndUndoClearsIt) {
  Start(kTwoRooms);
  for (size_t i = 0; i + 1 < std::size(kIntoTheCorner); ++i) Tap(kIntoTheCorner[i]);
  EXPECT_FALSE(PushBoxGame::IsMarkedDead(*BoxAt(1)));
  Tap(kIntoTheCorner[std::size(kIntoTheCorner) - 1]);
  EXPECT_TRUE(PushBoxGame::IsMarkedDead(*BoxAt(1)));
  Game()->OnClickRevoke();
  EXPECT_FALSE(PushBoxGame::IsMarkedDead(*BoxAt(1)));
}

TEST_F(PlayAidsTest, CountersCountStepsAndPushesAndUndoRestoresBoth) {
  Start(kTwoRooms);
  EXPECT_EQ(Counters(), "步数 0  推动 0");
  Tap(EDir::RIGHT);  // a step
  Tap(EDir::RIGHT);  // a push of the box at (3,3)
  Tap(EDir::LEFT);   // a step back
  EXPECT_EQ(Counters(), "步数 3  推动 1");
  Game()->OnClickRevoke();
  EXPECT_EQ(Counters(), "步数 1  推动 0");
}

TEST_F(PlayAidsTest, RestartRestoresTheStartAndKeepsTheSave) {
  Start(kTwoRooms);
  const std::string saved = mg::test::ReadRaw(SaveFile());
  Tap(EDir::RIGHT);
  Game()->OnClickRestart();  // no push yet: at once
  Frames(2);
  EXPECT_EQ(RoleCell(), (Vec2i{1, 3}));
  Tap(EDir::RIGHT);
  Tap(EDir::RIGHT);  // a push: restart asks first
  Game()->OnClickRestart();
  MsgBox* box = host->msgBox.Get();
  ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
  box->OnClickYes();
  Seconds(1);  // the box tweens out, then the level starts again
  EXPECT_EQ(RoleCell(), (Vec2i{1, 3}));
  EXPECT_EQ(BoxAt(0)->TileCell(), (Vec2i{3, 3}));
  EXPECT_EQ(Counters(), "步数 0  推动 0");
  EXPECT_TRUE(DataConfig::ins().recordStack.empty());
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), saved);
}

// The board was framed once, when the level started: a window made narrower mid-level kept
// the old camera and cut the sides of a wide board.
TEST_F(PlayAidsTest, RegressionANewWindowSizeMidLevelKeptTheOldFraming) {
  Start({
      "#########",
      "#@ $   .#",
      "#########",
  });
  engine().SetScreenSize({540, 1260});
  Frames(2);
  Camera* cam = DataConfig::ins().mainCamera.Get();
  ASSERT_TRUE(cam);
  const float aspect = 540.0f / 1260.0f;
  EXPECT_NEAR(cam->orthographicSize, FrameLevel(Game()->extent(), aspect).cameraOrthographicSize, 1e-4f);
  // Every wall cell is inside the narrower screen.
  for (const Ref<UnitBase>& ref : Game()->unitList()) {
    const Vec3 p = cam->WorldToScreenPoint(ref->transform()->position());
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.x, 540.0f);
  }
}

TEST_F(PlayAidsTest, KeysRestartAndAskForAHint) {
  Start(kTwoRooms);
  Key(KeyCode::H, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::H, InputEvent::Kind::KeyUp);
  Frames(1);
  EXPECT_EQ(Game()->lastHint().kind, PushHint::Kind::Push);
  Tap(EDir::RIGHT);
  Key(KeyCode::R, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::R, InputEvent::Kind::KeyUp);
  Frames(2);
  EXPECT_EQ(RoleCell(), (Vec2i{1, 3}));  // nothing pushed yet: restarted at once
}

}  // namespace
}  // namespace mg::pushbox
