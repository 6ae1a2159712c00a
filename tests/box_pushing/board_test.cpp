#include <gtest/gtest.h>

#include <string>

#include "box_pushing/box.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/save_model.h"
#include "lobby/coins_system.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/text.h"

namespace mg::pushbox {
namespace {

using test::PushBoxTest;

// Rows from the top; the bottom line is row 0. Role (1,2); boxes (2,2), (3,1); targets (5,2),
// (5,1).
const std::vector<std::string> kTwoBoxes = {
    "#######",
    "#@$  .#",
    "# #$ .#",
    "#######",
};

class BoardTest : public PushBoxTest {
 protected:
  // The level written as level N, with a save that resumes it.
  void Start(const std::vector<std::string>& rows, int level = 1) {
    WriteLevel(level, rows);
    if (level != 1) {
      std::filesystem::create_directories(SaveFile().parent_path());
      mg::test::WriteRaw(SaveFile(), R"({"lastLevel":)" + std::to_string(level) + R"(,"unlockLevel":-1,"completeList":[]})");
    }
    StartHost();
    ASSERT_TRUE(Game());
    ASSERT_TRUE(Game()->role());
  }
  Box* BoxAt(int idx) const { return dynamic_cast<Box*>(Game()->dynamicUnitList()[static_cast<size_t>(idx)].Get()); }
  Vec2i BoxCell(int idx) const { return BoxAt(idx)->TileCell(); }
  // One arrow tap, then long enough for the glide to end.
  void Tap(EDir dir) {
    Game()->OnClickArrow(static_cast<int>(dir));
    Seconds(0.3f);
  }
  size_t Records() const { return DataConfig::ins().recordStack.size(); }
};

TEST_F(BoardTest, StartBuildsTheLevelFramesItAndStoresTheLevel) {
  LogCapture log;
  Start(kTwoBoxes);
  PushBoxGame* game = Game();
  EXPECT_EQ(RoleCell(), (Vec2i{1, 2}));
  ASSERT_EQ(game->dynamicUnitList().size(), 3u);  // boxes in file order, then the role
  EXPECT_EQ(BoxCell(0), (Vec2i{2, 2}));
  EXPECT_EQ(BoxCell(1), (Vec2i{3, 1}));
  EXPECT_EQ(game->level()->mapWidth, 7);
  EXPECT_EQ(game->level()->mapHeight, 4);
  EXPECT_EQ(game->titleText->text, "第1关");
  EXPECT_FALSE(game->shareBtnObj->activeSelf());
  EXPECT_FALSE(game->winPanel->activeSelf());
  EXPECT_NEAR(DataConfig::ins().mainCamera->orthographicSize, 7 * 0.2857f + 1.8f, 1e-5f);
  EXPECT_TRUE(log.Contains(" _lv.mapWidth:7 _lv.mapHeight:4 minX:0 minY:0 maxX:6 maxY:3"));
  EXPECT_TRUE(log.Contains("offX:0.48 offY:-3.12"));
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), R"({"lastLevel":1,"unlockLevel":-1,"completeList":[]})");
}

TEST_F(BoardTest, APushRecordsTheBoxIndexAndMovesBoth) {
  Start(kTwoBoxes);
  Tap(EDir::RIGHT);
  EXPECT_EQ(RoleCell(), (Vec2i{2, 2}));
  EXPECT_EQ(BoxCell(0), (Vec2i{3, 2}));
  ASSERT_EQ(Records(), 1u);
  const RecordVO& r = DataConfig::ins().recordStack.back();
  EXPECT_EQ(r.boxIdx, 0);
  EXPECT_EQ(r.dir, EDir::RIGHT);
  EXPECT_EQ(r.roleTile, Vec2(1, 2));
  EXPECT_EQ(r.boxTile, Vec2(2, 2));
}

TEST_F(BoardTest, PushIntoAWallOrABoxIsRefusedWithoutARecord) {
  Start({"######",
         "#@$$.#",
         "# $  #",
         "# #..#",
         "######"});
  Tap(EDir::RIGHT);  // two boxes in a row
  EXPECT_EQ(RoleCell(), (Vec2i{1, 3}));
  Tap(EDir::DOWN);
  Tap(EDir::RIGHT);  // a free cell behind the box: pushed
  EXPECT_EQ(Records(), 1u);
  Tap(EDir::UP);     // into the box at (2,3), with the wall behind it
  EXPECT_EQ(RoleCell(), (Vec2i{2, 2}));
  EXPECT_EQ(BoxCell(0), (Vec2i{2, 3}));
  EXPECT_EQ(Records(), 1u);
}

TEST_F(BoardTest, SteppingIntoAMovingBoxIsRefused) {
  Start(kTwoBoxes);
  Game()->role()->Move(EDir::RIGHT);
  Game()->role()->Move(EDir::NONE);
  Frames(3);
  ASSERT_TRUE(BoxAt(0)->IsMoveing());
  // Something asking to enter either cell of the gliding box is turned away.
  EXPECT_FALSE(Game()->CheckMoveEnableHandler({4, 2, 0}, {3, 2, 0}, EDir::LEFT));
  EXPECT_FALSE(Game()->CheckMoveEnableHandler({2, 1, 0}, {2, 2, 0}, EDir::UP));
  EXPECT_EQ(Records(), 1u);
}

TEST_F(BoardTest, UndoPutsTheRoleAndTheBoxBackPushByPush) {
  Start({"########",
         "#@$    #",
         "#     .#",
         "########"});
  Tap(EDir::RIGHT);  // push 1: role (1,2)->(2,2), box ->(3,2)
  Tap(EDir::DOWN);   // plain steps
  Tap(EDir::RIGHT);
  Tap(EDir::UP);     // into the box at (3,2) with the wall behind it: refused
  Tap(EDir::LEFT);
  Tap(EDir::UP);     // role (2,2)
  Tap(EDir::RIGHT);  // push 2: box (3,2)->(4,2), role from (2,2)
  Tap(EDir::RIGHT);  // push 3: box (4,2)->(5,2), role from (3,2)
  Tap(EDir::DOWN);
  ASSERT_EQ(Records(), 3u);
  EXPECT_EQ(BoxCell(0), (Vec2i{5, 2}));
  Game()->OnClickRevoke();
  EXPECT_EQ(RoleCell(), (Vec2i{3, 2}));
  EXPECT_EQ(BoxCell(0), (Vec2i{4, 2}));
  EXPECT_EQ(Game()->role()->transform()->localPosition(), Vec3(3 * 0.48f, 2 * 0.48f, 0));
  Game()->OnClickRevoke();
  Game()->OnClickRevoke();
  EXPECT_EQ(RoleCell(), (Vec2i{1, 2}));
  EXPECT_EQ(BoxCell(0), (Vec2i{2, 2}));
  Game()->OnClickRevoke();  // nothing left
  EXPECT_EQ(RoleCell(), (Vec2i{1, 2}));
  EXPECT_EQ(Records(), 0u);
}

TEST_F(BoardTest, EscapeUndoesAndUndoDuringAPushStopsBothUnits) {
  Start(kTwoBoxes);
  Game()->role()->Move(EDir::RIGHT);
  Frames(4);  // mid-push, still walking right
  Key(KeyCode::Escape, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::Escape, InputEvent::Kind::KeyUp);
  Frames(30);
  EXPECT_EQ(Records(), 0u);
  EXPECT_EQ(RoleCell(), (Vec2i{1, 2}));
  EXPECT_EQ(BoxCell(0), (Vec2i{2, 2}));
  EXPECT_FALSE(Game()->role()->isMove());
  EXPECT_FALSE(BoxAt(0)->IsMoveing());
  EXPECT_EQ(BoxAt(0)->transform()->localPosition(), Vec3(2 * 0.48f, 2 * 0.48f, 0));
}

TEST_F(BoardTest, LastBoxOnItsTargetWinsOncePaysAndStoresThePass) {
  Start({"######",
         "#@$ .#",
         "######"});
  const int coinsBefore = CoinsSystem::Instance().coins();
  Tap(EDir::RIGHT);
  EXPECT_FALSE(Game()->winPanel->activeSelf());
  Tap(EDir::RIGHT);
  ASSERT_TRUE(Game()->winPanel->activeSelf());
  const int reward = Game()->lastReward();
  EXPECT_GE(reward, 110);
  EXPECT_LE(reward, 199);
  EXPECT_EQ(Game()->winGoldText->text, "+ " + std::to_string(reward));
  EXPECT_EQ(CoinsSystem::Instance().coins(), coinsBefore + reward);
  EXPECT_TRUE(Game()->shareBtnObj->activeSelf());
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()),
            R"({"lastLevel":1,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":2}]})");
  // The passed board takes no more moves, undos or rewards.
  Game()->OnClickRevoke();
  Tap(EDir::LEFT);
  EXPECT_EQ(RoleCell(), (Vec2i{3, 1}));
  EXPECT_EQ(CoinsSystem::Instance().coins(), coinsBefore + reward);
}

TEST_F(BoardTest, RegressionInKeyModeTheWinPanelCouldNotBeLeftWithTheKeys) {
  DataConfig::ins().controlMode = 2;
  Start({"#####",
         "#@$.#",
         "#####"});
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
  Seconds(0.1f);
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyUp);
  Seconds(0.3f);
  ASSERT_TRUE(Game()->winPanel->activeSelf());
  Key(KeyCode::Return, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::Return, InputEvent::Kind::KeyUp);
  Frames(1);
  EXPECT_EQ(DataConfig::ins().selectedLevel, 2);
}

TEST_F(BoardTest, ArrowTapsCloserThanTheLockOutMoveOneCell) {
  Start({"########",
         "#@   $.#",
         "########"});
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Seconds(0.1f);
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Seconds(0.5f);
  EXPECT_EQ(RoleCell(), (Vec2i{2, 1}));
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Seconds(0.26f);
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Seconds(0.5f);
  EXPECT_EQ(RoleCell(), (Vec2i{4, 1}));
}

TEST_F(BoardTest, DepthSortDrawsLowerUnitsLater) {
  Start(kTwoBoxes);
  Frames(1);
  // Lower on the screen covers what is above: the box on row 1 draws after the one on row 2.
  EXPECT_GT(BoxAt(1)->renderer()->sortingOrder, BoxAt(0)->renderer()->sortingOrder);
  const int n = static_cast<int>(Game()->unitList().size());
  int lowest = n, highest = -1;
  for (const auto& u : Game()->unitList()) {
    lowest = std::min(lowest, u->renderer()->sortingOrder);
    highest = std::max(highest, u->renderer()->sortingOrder);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, n - 1);
}

TEST_F(BoardTest, NextLevelStoresTheStepsAndEntersTheFollowingLevel) {
  WriteLevel(6, kTwoBoxes);
  Start({"######",
         "#@$ .#",
         "######"},
        5);
  Tap(EDir::RIGHT);
  Tap(EDir::RIGHT);
  ASSERT_TRUE(Game()->winPanel->activeSelf());
  Game()->OnClickNextLevel();
  EXPECT_EQ(DataConfig::ins().selectedLevel, 6);
  Frames(2);
  EXPECT_EQ(Game()->titleText->text, "第6关");
  EXPECT_EQ(DataConfig::ins().save->GetLevelStepCount(5), 2);
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()),
            R"({"lastLevel":6,"unlockLevel":-1,"completeList":[{"level":5,"stepCount":2}]})");
  EXPECT_EQ(RoleCell(), (Vec2i{1, 2}));  // level 6's board
}

TEST_F(BoardTest, NextLevelAfterTheLastEntersLevelOne) {
  WriteLevel(1, kTwoBoxes);
  Start({"######",
         "#@$ .#",
         "######"},
        97);
  ASSERT_EQ(DataConfig::ins().selectedLevel, 97);
  Game()->OnClickNextLevel();
  EXPECT_EQ(DataConfig::ins().selectedLevel, 1);
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 1);
}

struct BrokenCase {
  const char* name;
  const char* text;  // nullptr: no file at all
};

class BrokenLevelTest : public BoardTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelTest, TellsThePlayerGoesBackAndLeavesTheSaveAlone) {
  const std::string stored = R"({"lastLevel":4,"unlockLevel":-1,"completeList":[{"level":3,"stepCount":9}]})";
  std::filesystem::create_directories(SaveFile().parent_path());
  mg::test::WriteRaw(SaveFile(), stored);
  if (GetParam().text) WriteLevelText(4, GetParam().text);
  LogCapture log;
  StartHost();
  EXPECT_TRUE(log.ContainsError("pushbox: level 4"));
  MsgBox* box = host->msgBox.Get();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_EQ(box->text->text, "关卡数据读取失败，请稍后重试。");
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), stored);
  box->OnClickYes();
  Seconds(1);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_FALSE(Game());  // the stage is gone: back in the lobby
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelTest,
                         testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"NotXml", "<level><blocks>"},
                                         BrokenCase{"NoRole", "<level><blocks><unit x=\"0\" y=\"0\"/></blocks><roles/>"
                                                              "<boxs/><targets/></level>"}),
                         [](const testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::pushbox
