// A game left in the middle comes back on the next visit and after a restart of the program,
// paused under the pause card, exactly as it was: the settled cells and their colours, the
// falling shape where it stood, the next and the held shape, the numbers and the speed. A
// landing reaches the disk in its own frame, so a kill keeps it. A game that ends or is
// restarted is not kept, and a damaged kept game gives a new one without touching other saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "falling_blocks/eluosi_block_run_store.h"
#include "runtime/log.h"
#include "runtime/prefs.h"
#include "runtime/ui/text.h"
#include "tests/falling_blocks/game_scene_fixture.h"

namespace mg::test {
namespace {

namespace fs = std::filesystem;

class FallingBlocksKeep : public FallingBlocksSceneTest {
 protected:
  // The program is killed: only what reached the disk is left when it starts again.
  void Kill() {
    const fs::path data = dir.path() / "data";
    const fs::path image = dir.path() / "image";
    fs::copy(data, image, fs::copy_options::recursive);
    engineStore.reset();
    fs::remove_all(data);
    fs::rename(image, data);
    engineStore.emplace(MakeConfig(dir));
    SetUp();
  }
  void LeaveByHome() {
    ClickHome();
    Click("PopupHostCanvas/ConfirmPopup/Frame/confirmBtn");
    ASSERT_EQ(Scene(), kLobbyScene);
  }
  bool Kept() const { return engine.prefs().HasKey(ELuoSiBlockRunStore::kKey); }
  bool PauseCardShown() const { return view->panels[0]->gameObject()->activeSelf(); }

  // The falling shape moved `columns` sideways and dropped; then play goes on to the next one.
  void Drop(int columns) {
    ELuoSiBlockShape* shape = gm->CurrentShape();
    ASSERT_TRUE(shape);
    for (int i = 0; i < std::abs(columns); ++i) columns < 0 ? shape->StepLeft() : shape->StepRight();
    shape->Rocket();
    for (int i = 0; i < 30 && !shape->hasLanded(); ++i) Step();
    ASSERT_TRUE(shape->hasLanded());
    Seconds(1);  // past a clearing, if any: the next shape falls
  }
  // A few shapes dropped, one put in the hold, and the falling one turned and moved.
  void PlaySomeShapes() {
    Drop(-4);
    Drop(3);
    ASSERT_TRUE(gm->Hold());
    Drop(0);
    ELuoSiBlockShape* shape = gm->CurrentShape();
    ASSERT_TRUE(shape);
    shape->RotateShape();
    shape->StepRight();
    Seconds(0.9f);  // a row lower
    ASSERT_GT(model->Score, 0);
  }
  struct Snapshot {
    std::map<std::pair<int, int>, int> board;  // cell -> colour index
    std::string falling, next, held;
    Cells fallingCells;
    Vec3 nextAt, heldAt;
    bool holdUsed = false;
    std::vector<int> record;
    float speed = 0;
    std::string scoreText;
  };
  Snapshot Take() const {
    Snapshot s;
    for (auto [c, r] : Occupied()) {
      Transform* parent = model->BlockAt(c, r)->transform()->parent();
      ELuoSiBlockShape* owner = parent ? parent->gameObject()->GetComponent<ELuoSiBlockShape>() : nullptr;
      s.board[{c, r}] = owner ? owner->mColorIndex : 0;
    }
    if (ELuoSiBlockShape* shape = gm->CurrentShape()) {
      s.falling = shape->mShapeName;
      s.fallingCells = CellsOf(shape->transform());
    }
    if (ELuoSiBlockShape* shape = gm->NextShape()) {
      s.next = shape->mShapeName;
      s.nextAt = shape->transform()->position();
    }
    if (ELuoSiBlockShape* shape = gm->HeldShape()) {
      s.held = shape->mShapeName;
      s.heldAt = shape->transform()->position();
    }
    s.holdUsed = gm->mHoldUsed;
    s.record = model->GetScoreInfo();
    s.speed = gm->mCurrentSpeed;
    s.scoreText = PlayPanel()->currentScoreText->text;
    return s;
  }
  void ExpectSame(const Snapshot& a, const Snapshot& b) const {
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.falling, b.falling);
    EXPECT_EQ(a.fallingCells, b.fallingCells);
    EXPECT_EQ(a.next, b.next);
    EXPECT_EQ(a.held, b.held);
    EXPECT_EQ(a.nextAt, b.nextAt);
    EXPECT_EQ(a.heldAt, b.heldAt);
    EXPECT_EQ(a.holdUsed, b.holdUsed);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.scoreText, b.scoreText);
  }
};

TEST_F(FallingBlocksKeep, LeavingAndComingBackResumesTheGamePausedAsItWas) {
  PlaySomeShapes();
  const Snapshot before = Take();
  ASSERT_FALSE(before.falling.empty());
  ASSERT_FALSE(before.held.empty());
  ASSERT_GT(before.board.size(), 8u);
  LeaveByHome();

  Enter();
  ExpectSame(Take(), before);
  EXPECT_TRUE(PauseCardShown());
  ELuoSiBlockShape* shape = gm->CurrentShape();
  const Cells still = CellsOf(shape->transform());
  Seconds(3);
  EXPECT_EQ(CellsOf(shape->transform()), still);

  StartAgain();
  ExpectSame(Take(), before);
  Click("FallingBlocksCanvas/panels[0]/Card/goOnButton");
  EXPECT_FALSE(PauseCardShown());
  Seconds(1);
  EXPECT_NE(CellsOf(gm->CurrentShape()->transform()), still);
}

TEST_F(FallingBlocksKeep, AKillAfterALandingKeepsIt) {
  Drop(-3);
  Drop(2);
  ELuoSiBlockShape* shape = gm->CurrentShape();
  shape->Rocket();
  while (!shape->hasLanded()) Step();  // the landing's frame writes the preferences at its end
  const Snapshot landed = Take();
  Kill();
  Snapshot back = Take();
  EXPECT_EQ(back.board, landed.board);
  EXPECT_EQ(back.record, landed.record);
  // The next shape falls once play goes on, as it would have after the landing.
  EXPECT_EQ(back.falling, "");
  Click("FallingBlocksCanvas/panels[0]/Card/goOnButton");
  ASSERT_TRUE(gm->CurrentShape());
  EXPECT_EQ(gm->CurrentShape()->mShapeName, landed.next);
}

TEST_F(FallingBlocksKeep, AGameLeftDuringARowClearingComesBackCleared) {
  ELuoSiBlockShape* shape = gm->CurrentShape();
  Cells landing;
  for (auto [c, r] : CellsOf(shape->transform())) landing.insert({c, r - shape->LandingDistance()});
  // Row 0 full but for the shape's lowest cells; one more block on row 1 beside the shape.
  for (int c = 0; c < ELuoSiBlockModel::kMaxColumns; ++c)
    if (!landing.count({c, 0})) Settle(c, 0);
  int beside = landing.count({0, 1}) ? 9 : 0;
  Settle(beside, 1);
  Cells after = {{beside, 0}};
  for (auto [c, r] : landing)
    if (r > 0) after.insert({c, r - 1});

  shape->Rocket();
  while (!shape->hasLanded()) Step();
  Step(2);
  ASSERT_TRUE(model->IsClearing());
  LeaveByHome();
  Enter();
  EXPECT_EQ(Occupied(), after);
  EXPECT_EQ(model->Score, 1000);
  EXPECT_EQ(model->Row, 1);
}

TEST_F(FallingBlocksKeep, AGameThatEndsOrStartsAgainIsNotKept) {
  Drop(0);
  ASSERT_TRUE(Kept());
  Click("FallingBlocksCanvas/scoreInfopanel/pauseButton");
  Click("FallingBlocksCanvas/panels[0]/Card/reStartButton");
  EXPECT_FALSE(Kept());

  Drop(0);
  ASSERT_TRUE(Kept());
  // A tower beside the spawn point: the next landing ends the game.
  for (int c = 0; c < ELuoSiBlockModel::kMaxColumns - 1; ++c)
    for (int r = 0; r < ELuoSiBlockModel::kNormalRows; ++r)
      if (!model->IsOccupied(c, r)) Settle(c, r);
  gm->CurrentShape()->Rocket();
  Seconds(2);
  ASSERT_TRUE(view->panels[1]->gameObject()->activeSelf());
  EXPECT_FALSE(Kept());
  Click("FallingBlocksCanvas/panels[1]/Card/Buttons/lobbyButton");
  Enter();
  EXPECT_TRUE(model->IsUntouched());
  EXPECT_FALSE(PauseCardShown());
}

struct DamagedCase {
  const char* name;
  std::string stored;
};

class FallingBlocksDamagedRun : public FallingBlocksKeep, public testing::WithParamInterface<DamagedCase> {};

TEST_P(FallingBlocksDamagedRun, StartsANewGameWithALoggedErrorAndLeavesOtherSavesAlone) {
  PlayerPrefs::SetString(ELuoSiBlockRunStore::kKey, GetParam().stored);
  PlayerPrefs::SetInt(ELuoSiBlockModel::kHighScoreKey, 4321);
  PlayerPrefs::SetInt("num_coins", 77);
  LogCapture log;
  Enter();
  EXPECT_TRUE(log.ContainsError("falling blocks: the kept game is damaged"));
  EXPECT_TRUE(model->IsUntouched());
  EXPECT_TRUE(gm->CurrentShape());
  EXPECT_FALSE(PauseCardShown());
  EXPECT_FALSE(Kept());
  EXPECT_EQ(model->HighScore, 4321);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 77);
}

// A good kept game, changed in one place.
std::string KeptGame(const std::string& cells, const std::string& falling = "[\"T\",4,10,0]",
                const std::string& rest = "\"next\":\"O\",\"held\":\"\",\"holdUsed\":false,\"score\":40,\"rows\":0,"
                                          "\"level\":0,\"speedSteps\":0") {
  return "{\"cells\":\"" + cells + "\",\"falling\":" + falling + "," + rest + "}";
}
const std::string kEmpty(200, '0');
const std::string kOneBlock = "1" + std::string(199, '0');
const std::string kFullRow = std::string(10, '2') + std::string(190, '0');

// The table's good game, turned: it comes back, so each case fails by its one change alone.
TEST_F(FallingBlocksKeep, AKeptGameWrittenOutComesBack) {
  PlayerPrefs::SetString(ELuoSiBlockRunStore::kKey, KeptGame(kOneBlock, "[\"I\",4,10,1]"));
  Enter();
  EXPECT_EQ(Occupied(), (Cells{{0, 0}}));
  ASSERT_TRUE(gm->CurrentShape());
  EXPECT_EQ(CellsOf(gm->CurrentShape()->transform()), (Cells{{4, 11}, {4, 10}, {4, 9}, {4, 8}}));
  EXPECT_EQ(gm->NextShape()->mShapeName, "O");
  EXPECT_EQ(model->Score, 40);
  EXPECT_TRUE(PauseCardShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallingBlocksDamagedRun,
    testing::Values(DamagedCase{"NotJson", "{\"cells\":"}, DamagedCase{"Empty", ""},
                    DamagedCase{"NotAnObject", "[1,2,3]"}, DamagedCase{"ShortCells", KeptGame("000")},
                    DamagedCase{"TooLong", KeptGame(kEmpty) + std::string(3000, ' ')},
                    DamagedCase{"UnknownColour", KeptGame("9" + kEmpty.substr(1))},
                    DamagedCase{"FullRow", KeptGame(kFullRow)},
                    DamagedCase{"UnknownShape", KeptGame(kEmpty, "[\"Q\",4,10,0]")},
                    DamagedCase{"FiveTurns", KeptGame(kEmpty, "[\"T\",4,10,5]")},
                    DamagedCase{"ShapeOffTheBoard", KeptGame(kEmpty, "[\"I\",9,10,0]")},
                    DamagedCase{"ShapeOnABlock", KeptGame(kOneBlock, "[\"O\",0,0,0]")},
                    DamagedCase{"UnknownNext", KeptGame(kEmpty, "[\"T\",4,10,0]", "\"next\":7,\"held\":\"\"")},
                    DamagedCase{"NegativeScore",
                                KeptGame(kEmpty, "[\"T\",4,10,0]",
                                    "\"next\":\"O\",\"held\":\"\",\"holdUsed\":false,\"score\":-5,\"rows\":0,"
                                    "\"level\":0,\"speedSteps\":0")},
                    DamagedCase{"HugeLevel",
                                KeptGame(kEmpty, "[\"T\",4,10,0]",
                                    "\"next\":\"O\",\"held\":\"\",\"holdUsed\":false,\"score\":5,\"rows\":0,"
                                    "\"level\":99999999999999,\"speedSteps\":0")}),
    [](const testing::TestParamInfo<DamagedCase>& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace mg::test
