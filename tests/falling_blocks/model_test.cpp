// The board model: validity, settling, clearing with drops, scoring, levels, the end of a game
// and the stored high score.
#include <gtest/gtest.h>

#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

// Drives the board model without a screen. Each test writes settled blocks into the grid with Put
// or FillRow, hands PlaceShape a bare shape, then reads back the cells, the score numbers and the
// row masks. Scores and levels change inside PlaceShape itself, while a clearing runs over later
// frames, so the final grid is checked only after time has been stepped. Grid and numbers outlive
// a landing, so loops over cases call RefreshGame first.
class BoardModel : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    BuildCore();
  }
};

TEST_F(BoardModel, ValidityTestAtWallsFloorAndSettledBlocks) {
  // The one taken cell. The half-column cases around it show the rounding: 4.5 and 5.5 go to
  // columns 4 and 6 and miss it, 4.6 goes to column 5 and hits.
  Put({{5, 0}});
  struct Case {
    std::vector<Vec3> blocks;
    bool valid;
  };
  const Case cases[] = {
      {{{0, 0, 0}}, true},      {{{9, 5, 0}}, true},     {{{-1, 5, 0}}, false},
      {{{10, 5, 0}}, false},    {{{3, -1, 0}}, false},   {{{5, 0, 0}}, false},
      {{{4, 30, 0}}, true},     // no ceiling
      {{{4.5f, 0, 0}}, true},   // column 4: ties go to the even column
      {{{5.5f, 0, 0}}, true},   // column 6
      {{{4.6f, 0, 0}}, false},  // column 5, taken
      {{{0, 0, 0}, {-1, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    Transform* shape = Blocks(c.blocks);
    EXPECT_EQ(model->IsShapePositionValid(shape), c.valid) << c.blocks.back().x << "," << c.blocks.back().y;
    Destroy(shape->gameObject());
  }
}

TEST_F(BoardModel, SettlingWritesEveryBlockAndScoresTwenty) {
  int* refreshes = Count(ELuoSiBlockUIEvent::REFRESH_SCORE);
  Cells t = {{3, 0}, {4, 0}, {5, 0}, {4, 1}};
  Transform* shape = Blocks(t);
  GameObject::Create("Pivot", shape);  // not a block: ignored
  model->PlaceShape(shape);
  EXPECT_EQ(Occupied(), t);
  // The high score comes first, then the score; the high score follows the score as soon as it is
  // beaten.
  EXPECT_EQ(model->GetScoreInfo(), (std::vector<int>{20, 20, 0, 0}));
  EXPECT_EQ(*refreshes, 1);
  EXPECT_FALSE(model->IsClearing());
}

TEST_F(BoardModel, ClearsOneToFourRowsAndDropsWhatIsAbove) {
  UseShapeTemplates();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    model->RefreshGame();
    for (int r = 0; r < n; ++r) FillRow(r, {9});
    Put({{0, 6}});
    // Play must be running here, so that the pause seen below is the clearing's own doing.
    gm->StartGame();
    // Fills the gap of the n lower rows. With n = 2, rows 0 and 1 go, the cells left at rows 2 and
    // 3 drop to 0 and 1, and the block at row 6 drops to 4.
    model->PlaceShape(Blocks(Cells{{9, 0}, {9, 1}, {9, 2}, {9, 3}}));
    EXPECT_TRUE(model->IsClearing());
    EXPECT_TRUE(gm->mIsPause);
    EXPECT_EQ(model->Score, 1000 * n);  // no 20 for a clearing landing
    EXPECT_EQ(model->Row, n);

    Seconds(0.1f);
    EXPECT_GT(model->mMapMask[static_cast<size_t>(n - 1)]->color.a, 0.0f);  // blinking
    Seconds(0.8f);
    EXPECT_FALSE(model->IsClearing());
    EXPECT_FALSE(gm->mIsPause);  // play resumed
    Cells want = {{0, 6 - n}};
    for (int r = 0; r < 4 - n; ++r) want.insert({9, r});
    EXPECT_EQ(Occupied(), want);
    // The block's object has to move too, not just its grid entry.
    EXPECT_FLOAT_EQ(model->BlockAt(0, 6 - n)->transform()->position().y, static_cast<float>(6 - n));
    for (int r = 0; r < n; ++r) EXPECT_FLOAT_EQ(model->mMapMask[static_cast<size_t>(r)]->color.a, 0.0f);
  }
}

// Cleared shapes used to stay as empty objects that ran every frame: 420 of them after 500 shapes.
TEST_F(BoardModel, RegressionALandedShapeWhoseBlocksAreAllClearedIsRemoved) {
  UseShapeTemplates();
  ELuoSiBlockShape* tee = Shape("T", {4, 0}, false);
  ELuoSiBlockShape* flat = Shape("I", {7, 0}, false);
  ASSERT_EQ(CellsOf(tee->transform()), (Cells{{3, 0}, {4, 0}, {5, 0}, {4, 1}}));
  ASSERT_EQ(CellsOf(flat->transform()), (Cells{{6, 0}, {7, 0}, {8, 0}, {9, 0}}));
  Put({{0, 0}, {1, 0}, {2, 0}});
  // Weak handles: they turn false when the object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> teeObj = tee->gameObject();
  Ref<GameObject> flatObj = flat->gameObject();
  model->PlaceShape(tee->transform());
  model->PlaceShape(flat->transform());  // completes row 0
  ASSERT_TRUE(model->IsClearing());
  Seconds(1.0f);
  ASSERT_FALSE(model->IsClearing());
  EXPECT_FALSE(flatObj) << "an empty landed shape stays behind";
  ASSERT_TRUE(teeObj) << "a shape that still holds a block must stay";
  // The T's upper block, dropped from row 1.
  EXPECT_EQ(CellsOf(teeObj->transform()), (Cells{{4, 0}}));
}

TEST_F(BoardModel, RowsApartBothClearAndTheRowBetweenDropsOne) {
  FillRow(3, {9});
  FillRow(5, {9});
  Put({{0, 4}, {1, 4}, {2, 7}});
  model->PlaceShape(Blocks(Cells{{9, 3}, {9, 5}}));
  EXPECT_EQ(model->Row, 2);
  EXPECT_EQ(model->Score, 2000);
  Seconds(1.0f);
  // Row 4 had one cleared row below it, the block in row 7 had two.
  EXPECT_EQ(Occupied(), (Cells{{0, 3}, {1, 3}, {2, 5}}));
}

TEST_F(BoardModel, LevelRisesOnlyAfterAClearingLandingAndStepsTheSpeedOnce) {
  struct Case {
    int scoreStep, startScore, rows, level;
  };
  const Case cases[] = {
      {5000, 4980, 4, 1},  // 8980: one level, not two
      {1000, 0, 4, 4},     // four levels at once, one speed step
      {5000, 4990, 0, 0},  // a plain landing past 5000 waits for the next clearing one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startScore);
    model->RefreshGame();
    model->scoreStep = c.scoreStep;
    model->Score = c.startScore;
    for (int r = 0; r < c.rows; ++r) FillRow(r, {9});
    Cells shape;
    // With no full rows the shape is still one block, so the plain landing scores 20: 4990 + 20 =
    // 5010, past the step but with no level gained.
    for (int r = 0; r < std::max(c.rows, 1); ++r) shape.insert({9, r});
    model->PlaceShape(Blocks(shape));
    EXPECT_EQ(model->Level, c.level);
    EXPECT_EQ(gm->mCurrentLevel, c.level > 0 ? 1 : 0);
    Seconds(1.0f);
  }
}

TEST_F(BoardModel, ClearDataEventZeroesTheNumbersAndStoresIt) {
  model->Row = 3;
  model->Level = 2;
  model->Score = 9000;
  model->HighScore = 12000;
  bus->Fire(ELuoSiBlockUIEvent::CLEAR_DATA, std::any(1));
  EXPECT_EQ(model->GetScoreInfo(), (std::vector<int>{0, 0, 0, 0}));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt("ELuoShiBlock_HighestScore", -1), 0);
}

TEST_F(BoardModel, HighScoreIsKeptAcrossGamesAndRestartsOnceAGameEnds) {
  auto land = [&](Cells cells) { model->PlaceShape(Blocks(cells)); };
  land({{0, 0}});
  land({{0, 1}});
  EXPECT_FALSE(model->IsGameOver());
  EXPECT_FALSE(PlayerPrefs::HasKey("ELuoShiBlock_HighestScore"));
  // The third landing, 3 x 20 = 60, reaches row 20 and so ends the game.
  land({{5, 20}});
  ASSERT_TRUE(model->IsGameOver());  // stores 60
  model->RefreshGame();
  EXPECT_EQ(model->GetScoreInfo(), (std::vector<int>{60, 0, 0, 0}));
  EXPECT_TRUE(Occupied().empty());
  for (int i = 0; i < 4; ++i) land({{i, 0}});  // 80, better, but this game never ends
  EXPECT_EQ(model->HighScore, 80);
  Step();

  // Starts a new engine on the same directory, as a restart of the program would. SetUp and
  // BuildCore then renew the fixture's pointers, which belonged to the old engine.
  engineStore.reset();
  engineStore.emplace(MakeConfig(dir));
  FallingBlocksTest::SetUp();
  BuildCore();
  EXPECT_EQ(model->HighScore, 60);
}

}  // namespace
}  // namespace mg::test
