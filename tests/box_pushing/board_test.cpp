#include <gtest/gtest.h>

#include <string>

#include "box_pushing/box.h"
#include "box_pushing/msg_box.h"
#include "box_pushing/push_box_fixture.h"
#include "box_pushing/save_model.h"
#include "host_bridge/adsdk.h"
#include "lobby/coins_system.h"
#include "runtime/log.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/host_bridge/scripted_host.h"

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
  // A one-push level played as `level` and won, then on to the next level.
  void WinAndGoOn(int level) {
    Start({"######",
           "#@$ .#",
           "######"},
          level);
    Tap(EDir::RIGHT);
    Tap(EDir::RIGHT);
    ASSERT_TRUE(Game()->winPanel->activeSelf());
    Game()->OnClickNextLevel();
  }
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

// The role used to walk, and Escape to undo, behind the exit question.
TEST_F(BoardTest, RegressionTheBoardTakesNoInputWhileAMessageIsUp) {
  Start(kTwoBoxes);
  Tap(EDir::RIGHT);  // one push, one record
  ASSERT_EQ(Records(), 1u);
  const Vec2i before = RoleCell();
  Key(KeyCode::DownArrow, InputEvent::Kind::KeyDown);  // held from before the question
  Frames(1);
  Game()->OnClickBackMenu();
  MsgBox* box = host->msgBox.Get();
  ASSERT_TRUE(box->isShowing());
  Seconds(0.5f);
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyDown);
  Seconds(0.5f);
  Key(KeyCode::Escape, InputEvent::Kind::KeyDown);
  Frames(1);
  Key(KeyCode::Escape, InputEvent::Kind::KeyUp);
  Game()->OnClickArrow(static_cast<int>(EDir::RIGHT));
  Game()->OnClickRevoke();
  Seconds(0.5f);
  EXPECT_EQ(RoleCell(), before);
  EXPECT_FALSE(Game()->role()->isMove());
  EXPECT_EQ(Records(), 1u);
  // Answered with no, the board plays again; a key still held must be pressed anew.
  box->OnClickNo();
  Seconds(1);
  ASSERT_FALSE(box->gameObject()->activeSelf());
  EXPECT_EQ(RoleCell(), before);
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyUp);
  Key(KeyCode::DownArrow, InputEvent::Kind::KeyUp);
  Frames(1);
  Tap(EDir::RIGHT);
  EXPECT_EQ(RoleCell(), (Vec2i{before.x + 1, before.y}));
}

TEST_F(BoardTest, TheUndoButtonLooksDisabledWhileThereIsNothingToUndo) {
  Start(kTwoBoxes);
  Frames(1);
  Button* undo = Game()->revokeBtn.Get();
  ASSERT_TRUE(undo);
  EXPECT_FALSE(undo->IsInteractable());
  Tap(EDir::RIGHT);
  EXPECT_TRUE(undo->IsInteractable());
  Game()->OnClickRevoke();
  Frames(1);
  EXPECT_FALSE(undo->IsInteractable());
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
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()),
            R"({"lastLevel":1,"unlockLevel":-1,"completeList":[{"level":1,"stepCount":2}]})");
  // The passed board takes no more moves, undos or rewards.
  Game()->OnClickRevoke();
  Tap(EDir::LEFT);
  EXPECT_EQ(RoleCell(), (Vec2i{3, 1}));
  EXPECT_EQ(CoinsSystem::Instance().coins(), coinsBefore + reward);
}

struct ShareHost {
  const char* name;
  bool bridge;     // an ADSDK exists
  bool service;    // with a host service behind it
  bool offered;    // the win panel shows the share button
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const ShareHost& c, std::ostream* os) { *os << c.name; }
};

class WinPanelShare : public BoardTest, public testing::WithParamInterface<ShareHost> {};

// Without a host the share button did nothing visible.
TEST_P(WinPanelShare, TheShareButtonIsOfferedOnlyWhenTheHostCanShare) {
  mg::test::ScriptedHost* scripted = nullptr;
  if (GetParam().bridge) {
    auto* sdk = GameObject::Create("ADSDK")->AddComponent<ADSDK>();
    if (GetParam().service) {
      auto service = std::make_unique<mg::test::ScriptedHost>();
      scripted = service.get();
      sdk->SetHostService(std::move(service));
    }
  }
  Start({"######",
         "#@$ .#",
         "######"});
  Tap(EDir::RIGHT);
  Tap(EDir::RIGHT);
  ASSERT_TRUE(Game()->winPanel->activeSelf());
  EXPECT_EQ(Game()->shareBtnObj->activeSelf(), GetParam().offered);
  if (!scripted) return;
  // A share the host reports done pays 100 coins once and takes the button away.
  const int coins = CoinsSystem::Instance().coins();
  Game()->OnClickShareLevel();
  ASSERT_TRUE(scripted->videoShare);
  scripted->videoShare->shared();
  Frames(2);
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins + 100);
  EXPECT_FALSE(Game()->shareBtnObj->activeSelf());
  EXPECT_EQ(host->msgBox->text->text, "奖励已发放。");
}

INSTANTIATE_TEST_SUITE_P(Hosts, WinPanelShare,
                         testing::Values(ShareHost{"NoBridge", false, false, false},
                                         ShareHost{"NoHostService", true, false, false},
                                         ShareHost{"HostService", true, true, true}),
                         [](const testing::TestParamInfo<ShareHost>& p) { return std::string(p.param.name); });

// The reward the game pays: 100 plus a draw of 10..99 from the game's random source, shown on
// the panel and added to the balance. A level whose box starts on its target is won as it starts.
TEST_F(BoardTest, WinRewardSpans110To199) {
  // Won by the push that puts the box on its target: a level won before its first move is
  // refused when it is read.
  WriteLevel(1, {"#####",
                 "#@$.#",
                 "#####"});
  StartHost();
  for (int i = 0; i < 100; ++i) {
    host->EnterLevel(1);
    Frames(2);
    Rng next = engine().rng();
    const int expected = next.Range(10, 100) + 100;
    const int coins = CoinsSystem::Instance().coins();
    Tap(EDir::RIGHT);
    ASSERT_TRUE(Game()->isPassed());
    ASSERT_EQ(Game()->lastReward(), expected) << "win " << i;
    ASSERT_GE(expected, 110);
    ASSERT_LE(expected, 199);
    EXPECT_EQ(Game()->winGoldText->text, "+ " + std::to_string(expected));
    EXPECT_EQ(CoinsSystem::Instance().coins(), coins + expected);
  }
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
  WinAndGoOn(5);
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
  Frames(2);  // level 1 loads and stores itself
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 1);
}

struct BrokenCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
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
  ASSERT_TRUE(Game());
  EXPECT_EQ(Game()->titleText->text, "第4关");
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()), stored);  // no other level loads: nothing better to store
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

// A broken level used to be a dead end: the save pointed at it, so every entry from the lobby
// showed the failure again and nothing led past it.
class BrokenLevelWayOn : public BoardTest {
 protected:
  void StoreSave(const std::string& text) {
    std::filesystem::create_directories(SaveFile().parent_path());
    mg::test::WriteRaw(SaveFile(), text);
  }
  MsgBox* Box() const { return host->msgBox.Get(); }
};

TEST_F(BrokenLevelWayOn, RegressionTheSaveMovesOnToTheNextLevelThatLoads) {
  StoreSave(R"({"lastLevel":4,"unlockLevel":-1,"completeList":[{"level":3,"stepCount":9}]})");
  WriteLevelText(4, "<level><blocks>");
  WriteLevelText(5, "<level/>");  // broken too
  WriteLevel(6, kTwoBoxes);
  StartHost();
  ASSERT_TRUE(Box()->isShowing());
  EXPECT_EQ(Game()->titleText->text, "第4关");
  EXPECT_EQ(mg::test::ReadRaw(SaveFile()),
            R"({"lastLevel":6,"unlockLevel":-1,"completeList":[{"level":3,"stepCount":9}]})");
  EXPECT_EQ(Box()->textLabelYes->text, "下一关");
  EXPECT_EQ(Box()->textLabelNo->text, "返回");
  Box()->OnClickYes();
  Seconds(1);
  ASSERT_TRUE(Game());
  ASSERT_TRUE(Game()->role());
  EXPECT_EQ(DataConfig::ins().selectedLevel, 6);
  EXPECT_EQ(Game()->titleText->text, "第6关");
}

TEST_F(BrokenLevelWayOn, GoingBackLeavesTheLobbyEntryOnAPlayableLevel) {
  StoreSave(R"({"lastLevel":4,"unlockLevel":-1,"completeList":[]})");
  WriteLevel(2, kTwoBoxes);  // wraps round past 97
  StartHost();
  ASSERT_TRUE(Box()->isShowing());
  Box()->OnClickNo();
  Seconds(1);
  EXPECT_FALSE(Game());
  EXPECT_FALSE(host->IsPlaying());
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 2);
  host->EnterFromLobby(DataConfig::ins().save->LastLevel());
  Frames(2);
  ASSERT_TRUE(Game());
  EXPECT_TRUE(Game()->role());
  EXPECT_FALSE(Box()->isShowing());
}

TEST_F(BrokenLevelWayOn, RegressionNextLevelNeverStoresALevelThatFailsToLoad) {
  WriteLevelText(6, "<level><blocks>");
  WriteLevel(7, kTwoBoxes);
  WinAndGoOn(5);
  Frames(2);
  ASSERT_TRUE(Box()->isShowing());
  EXPECT_EQ(Game()->titleText->text, "第6关");
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 7);
  EXPECT_TRUE(DataConfig::ins().save->IsLevelComplete(5));
}

TEST_F(BrokenLevelWayOn, TheStageBehindTheLobbyFailsQuietly) {
  StoreSave(R"({"lastLevel":4,"unlockLevel":-1,"completeList":[]})");
  WriteLevel(5, kTwoBoxes);
  host = BuildPushBoxMain(nullptr);
  host->loading.Reset();
  Frames(3);
  EXPECT_FALSE(Box()->gameObject()->activeSelf());
  EXPECT_EQ(DataConfig::ins().save->LastLevel(), 4) << "the player is told when they enter it";
}

}  // namespace
}  // namespace mg::pushbox
