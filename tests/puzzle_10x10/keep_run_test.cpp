// Leaving in the middle of a run: home asks first, the run is kept in the preferences and
// comes back exactly (board, tray, score) on the next visit and after a restart of the
// program; a finished run is not kept, and a damaged kept run gives a new game.
#include <gtest/gtest.h>

#include <string>

#include "lobby/leave_question.h"
#include "lobby/lobby_templates.h"
#include "puzzle_10x10/run_store_1010.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/puzzle_10x10/puzzle_1010_fixture.h"

namespace mg::test {
namespace {

// Plays part of a run, leaves or restarts the engine, and compares what the next load brings back
// with a snapshot taken before. The kept run lives in the preferences under one key, so tests also
// check when that key exists and plant broken text under it. Buttons are pressed by object path,
// and the scene name tells whether the game was left. Each LoadScene refreshes the board and ui
// pointers, so the checks after it read the new scene.
class Puzzle1010Keep : public Puzzle1010Test {
 protected:
  void SetUp() override {
    Puzzle1010Test::SetUp();
    RegisterKitPopups(engine);
    // An empty scene is enough, since the tests only ask whether its name is the active one.
    engine.RegisterScene("Lobby", [] {});
  }
  void Click(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_TRUE(obj) << path;
    // Invokes the button's handler directly, without a pointer or raycast; the two frames after it
    // let a popup open or a scene change take effect.
    obj->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  void ClickHome() { Click("Puzzle1010Canvas/topBar/homeBtn"); }
  // Null while no question is open.
  GameObject* Question() const { return GameObject::Find("PopupHostCanvas/ConfirmPopup"); }
  std::string Scene() const { return SceneManager::GetActiveSceneName(); }

  // Three figures placed, the last one completing row 9: the score is 100.
  void PlaySomeMoves() {
    DealAll(2);  // "111"
    DropAt(0, 1, 1);
    DropAt(1, 5, 6);
    Fill(Row(9, {0}));
    // Replaces only slot 2, whose bar has not been placed, with a figure that fits the one gap at
    // (0, 9).
    Deal(2, 0);  // one cell
    DropAt(2, 0, 9);
    Step();
    // The two earlier drops add nothing to the total; all 100 points come from the completed row.
    ASSERT_EQ(ui->curScore, 100);
  }

  // Holds values and no scene pointers, so it stays usable after the scene it was taken from is
  // gone.
  struct Snapshot {
    Board1010 board;
    // For each slot, the figure index and then the colour index.
    int slots[3][2];
    std::string score;
  };
  Snapshot Take() const {
    Snapshot s{board->ChessBrickArr, {}, ui->scoreText->text};
    for (int i = 0; i < 3; ++i) {
      s.slots[i][0] = Slot(i)->figureIndex;
      s.slots[i][1] = Slot(i)->ColorIndex;
    }
    return s;
  }
  void ExpectResumed(const Snapshot& s) {
    EXPECT_EQ(board->ChessBrickArr, s.board);
    for (int X = 0; X < 10; ++X) {
      for (int Y = 0; Y < 10; ++Y) {
        GameObject* brick = board->chessChildObj[X][Y].Get();
        // Checked in both directions: a filled cell needs its brick object, and an empty cell must
        // not have one.
        ASSERT_EQ(brick != nullptr, s.board[X][Y] != 0) << X << "," << Y;
        if (brick) {
          // The board stores the colour index plus one, because 0 means empty; a cell holding 3
          // has a brick of colour 2.
          EXPECT_EQ(brick->GetComponent<Brick>()->ColorIndex(), s.board[X][Y] - 1);
        }
      }
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Slot(i)->figureIndex, s.slots[i][0]);
      EXPECT_EQ(Slot(i)->ColorIndex, s.slots[i][1]);
      // The bricks in the tray are rebuilt from the figure, so missing or doubled ones show up in
      // this count.
      EXPECT_EQ(static_cast<int>(Slot(i)->Bricks().size()), Slot(i)->figure.CellCount());
    }
    EXPECT_EQ(ui->scoreText->text, s.score);
    // Ties this helper to PlaySomeMoves, which always ends on 100.
    EXPECT_EQ(ui->curScore, 100);
  }
};


TEST_F(Puzzle1010Keep, AGameNotStartedLeavesAtOnce) {
  LoadScene();
  ClickHome();
  EXPECT_FALSE(Question());
  // No figure has been placed, so there is no run to ask about and home leaves directly.
  EXPECT_EQ(Scene(), "Lobby");
}

TEST_F(Puzzle1010Keep, LeavingMidRunAsksAndStayingPlaysOn) {
  LoadScene();
  PlaySomeMoves();
  ClickHome();
  ASSERT_TRUE(Question());
  EXPECT_EQ(Scene(), kPuzzle1010Scene);
  EXPECT_EQ(GameObject::Find("PopupHostCanvas/ConfirmPopup/Frame/bodyText")->GetComponent<Text>()->text, kRunKeptText);
  Click("PopupHostCanvas/ConfirmPopup/Frame/cancelBtn");
  // 60 frames are about 0.94 s, time for the popup to finish closing.
  Step(60);
  EXPECT_FALSE(Question());
  EXPECT_EQ(Scene(), kPuzzle1010Scene);
  EXPECT_EQ(ui->curScore, 100);
}

TEST_F(Puzzle1010Keep, ConfirmingLeavesAndTheRunResumesOnTheNextVisitAndAfterARestart) {
  LoadScene();
  PlaySomeMoves();
  const Snapshot before = Take();
  ClickHome();
  Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
  EXPECT_EQ(Scene(), "Lobby");

  LoadScene();
  ExpectResumed(before);

  // No move is made between the two resumes, so the first one must leave the run available for the
  // second.
  StartAgain();
  LoadScene();
  ExpectResumed(before);
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());
}

TEST_F(Puzzle1010Keep, AFinishedOrRestartedRunIsNotKept) {
  LoadScene();
  PlaySomeMoves();
  // Without this check, the key's absence below could also mean that the run had never been kept.
  ASSERT_TRUE(engine.prefs().HasKey(RunStore1010::kKey));
  ui->ShowFuHuoPanel();
  ui->CloseFuHuoPanel();  // the revive declined: game over
  // The run is dropped at game over itself, before the player quits.
  EXPECT_FALSE(engine.prefs().HasKey(RunStore1010::kKey));
  Click("Puzzle1010Canvas/gameOverPanel/Card/quitBtn");
  EXPECT_FALSE(Question());
  EXPECT_EQ(Scene(), "Lobby");
  LoadScene();
  EXPECT_TRUE(board->BoardEmpty());
  EXPECT_EQ(ui->scoreText->text, "0");

  PlaySomeMoves();
  // Restarting in mid-run drops the kept run too, without a game over in between.
  ui->OnClickReStart();
  EXPECT_FALSE(engine.prefs().HasKey(RunStore1010::kKey));
}

// Nothing left to place when the run was kept: it comes back to its revive offer.
TEST_F(Puzzle1010Keep, ARunKeptWithNoRoomComesBackToTheReviveOffer) {
  LoadScene();
  Fill(AllBut({{0, 0}, {9, 9}}));
  DealAll(11);  // 2 x 2: fits nowhere
  board->CheckGameOver();
  ASSERT_TRUE(ui->fuHuoPanel->activeSelf());
  ui->KeepRun();  // as after the move that left no room
  StartAgain();
  LoadScene();
  // The test does not call CheckGameOver after this load; resuming has to notice by itself that
  // nothing fits.
  EXPECT_TRUE(ui->fuHuoPanel->activeSelf());
  // The filled cell and the hole come back as kept, so the offer is shown on an unchanged board.
  EXPECT_EQ(board->ChessBrickArr[5][5], 1);
  EXPECT_EQ(board->ChessBrickArr[0][0], 0);
}

struct DamagedCase {
  const char* name;
  // Only a pointer is held, so the built strings below are namespace constants that outlive the
  // cases.
  const char* stored;
};

class Puzzle1010DamagedRun : public Puzzle1010Keep, public testing::WithParamInterface<DamagedCase> {};

TEST_P(Puzzle1010DamagedRun, StartsAFreshGameWithALoggedError) {
  PlayerPrefs::SetString(RunStore1010::kKey, GetParam().stored);
  LogCapture log;
  LoadScene();
  EXPECT_TRUE(log.ContainsError("10x10: the kept run is damaged"));
  EXPECT_TRUE(board->BoardEmpty());
  EXPECT_EQ(ui->scoreText->text, "0");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i)->Bricks().empty());
  // The damaged text is removed, so it cannot be read again on the next visit.
  EXPECT_FALSE(engine.prefs().HasKey(RunStore1010::kKey));
}

const std::string kGoodBoard(100, '0');
const std::string kLong = "{\"board\":\"" + kGoodBoard + "\",\"pad\":\"" + std::string(2000, 'x') + "\"}";
// From here on each text is a complete run with one thing wrong. Here substr drops one zero for
// the 9 put in front, so the board still has 100 cells and only the cell's value is bad.
const std::string kBadCell = "{\"board\":\"9" + kGoodBoard.substr(1) + "\",\"tray\":[[0,0],[0,0],[0,0]],\"score\":0}";
const std::string kBadFigure = "{\"board\":\"" + kGoodBoard + "\",\"tray\":[[30,0],[0,0],[0,0]],\"score\":0}";
const std::string kBadColor = "{\"board\":\"" + kGoodBoard + "\",\"tray\":[[0,6],[0,0],[0,0]],\"score\":0}";
const std::string kTwoSlots = "{\"board\":\"" + kGoodBoard + "\",\"tray\":[[0,0],[0,0]],\"score\":0}";
const std::string kNegativeScore = "{\"board\":\"" + kGoodBoard + "\",\"tray\":[[0,0],[0,0],[0,0]],\"score\":-5}";
// Fourteen digits, far above the 2147483647 that a 32-bit int can hold.
const std::string kHugeScore =
    "{\"board\":\"" + kGoodBoard + "\",\"tray\":[[0,0],[0,0],[0,0]],\"score\":99999999999999}";

INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010DamagedRun,
                         testing::Values(DamagedCase{"NotJson", "{\"board\":"}, DamagedCase{"Empty", ""},
                                         DamagedCase{"NotAnObject", "[1,2,3]"},
                                         DamagedCase{"ShortBoard", "{\"board\":\"000\"}"},
                                         DamagedCase{"TooLong", kLong.c_str()},
                                         DamagedCase{"CellOutOfRange", kBadCell.c_str()},
                                         DamagedCase{"UnknownFigure", kBadFigure.c_str()},
                                         DamagedCase{"UnknownColour", kBadColor.c_str()},
                                         DamagedCase{"TwoSlots", kTwoSlots.c_str()},
                                         DamagedCase{"NegativeScore", kNegativeScore.c_str()},
                                         DamagedCase{"ScoreBeyondRange", kHugeScore.c_str()}),
                         [](const testing::TestParamInfo<DamagedCase>& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace mg::test
