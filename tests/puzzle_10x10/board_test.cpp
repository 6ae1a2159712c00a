// The board rules on the real scene: the screen-to-cell mapping, the fit test and its preview,
// settling, line clearing and scoring, the game-over test and the revive's cross.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "puzzle_10x10/figures_1010.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "puzzle_10x10/puzzle_1010_sounds.h"
#include "tests/puzzle_10x10/puzzle_1010_fixture.h"

namespace mg::test {
namespace {

class Puzzle1010Board : public Puzzle1010Test {
 protected:
  void SetUp() override {
    Puzzle1010Test::SetUp();
    LoadScene();
  }
  const Figure1010& Fig(int index) const { return Figures1010::Figures()[static_cast<size_t>(index)]; }
  // The score text a cleared brick floats up.
  static std::string Floated(GameObject* brick) {
    Brick* b = brick ? brick->GetComponent<Brick>() : nullptr;
    Text* text = b && b->TextAni ? b->TextAni->text.Get() : nullptr;
    return text ? text->text : "(none)";
  }
};

struct MappingCase {
  const char* name;
  float d;
  int index;
};

class Puzzle1010Mapping : public Puzzle1010Board, public testing::WithParamInterface<MappingCase> {};

TEST_P(Puzzle1010Mapping, MapsTheDistanceFromTheBoardCornerToACell) {
  const MappingCase& c = GetParam();
  // X grows to the right of the corner, Y downwards (screen y grows upwards).
  EXPECT_EQ(board->GetGridIndex(c.d, 0, false), c.index);
  EXPECT_EQ(board->GetGridIndex(1000 - c.d, 1000, true), c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010Mapping,
                         testing::Values(MappingCase{"HalfACellIsCellZero", 43, 0},
                                         MappingCase{"OneAndAHalfCellsIsCellOne", 129, 1},
                                         MappingCase{"JustBeforeCellOne", 128.9f, 0},
                                         MappingCase{"FarLeftIsTheEdgeCell", -500, 0},
                                         MappingCase{"FarRightIsTheEdgeCell", 5000, 9},
                                         MappingCase{"LastCell", 903, 9}),
                         [](const testing::TestParamInfo<MappingCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Board, AnInfiniteDistanceMapsToCellZero) {
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(board->GetGridIndex(inf, 0, false), 0);
  EXPECT_EQ(board->GetGridIndex(std::nanf(""), 0, false), 0);
}

TEST_F(Puzzle1010Board, TheMappingOfEachCellCentreOnScreenIsThatCell) {
  // The cells are laid out at the mapping's pitch from StartPos, so a figure centred on a
  // cell's picture maps to that cell.
  for (int X = 0; X < 10; ++X) {
    for (int Y = 0; Y < 10; ++Y) {
      Vec2 p = board->ToCanvasPoint(board->chessTrans[X][Y]->position());
      Vec2 start = board->ToCanvasPoint(board->StartPos->position());
      EXPECT_EQ(board->GetGridIndex(p.x, start.x, false), X);
      EXPECT_EQ(board->GetGridIndex(p.y, start.y, true), Y);
    }
  }
}

TEST_F(Puzzle1010Board, AOneByTwoThatFitsOnlyInTheBottomRowIsPlaceableAndTheGameGoesOn) {
  Fill(AllBut({{4, 9}, {5, 9}}));
  EXPECT_TRUE(board->CanPlacePiece(Fig(1)));
  EXPECT_FALSE(board->CanPlacePiece(Fig(4)));
  Slot(0)->Init(1, 0);
  Slot(1)->Init(26, 0);
  Slot(2)->Init(11, 0);
  board->CheckGameOver();
  EXPECT_FALSE(board->isGameOver);
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());
}

TEST_F(Puzzle1010Board, ACornerFigureThatFitsOnlyAtTheRightEdgeIsPlaceable) {
  // Figure 26 (100/100/111) with its left column at X = 7, rows 0 to 2.
  Fill(AllBut({{7, 0}, {7, 1}, {7, 2}, {8, 2}, {9, 2}}));
  EXPECT_TRUE(board->CanPlacePiece(Fig(26)));
  EXPECT_TRUE(board->PlacePiece(Fig(26), 8, 1, false));
  EXPECT_FALSE(board->PlacePiece(Fig(26), 7, 1, false));
}

TEST_F(Puzzle1010Board, TheFitTestRefusesEveryOverhang) {
  EXPECT_TRUE(board->PlacePiece(Fig(3), 1, 0, false));   // 1111 from X = 0
  EXPECT_FALSE(board->PlacePiece(Fig(3), 0, 0, false));  // would start at X = -1
  EXPECT_TRUE(board->PlacePiece(Fig(3), 7, 9, false));   // ends at X = 9
  EXPECT_FALSE(board->PlacePiece(Fig(3), 8, 9, false));
  EXPECT_TRUE(board->PlacePiece(Fig(6), 0, 7, false));   // 4 high, centre row 1: Y 6..9
  EXPECT_FALSE(board->PlacePiece(Fig(6), 0, 8, false));
  EXPECT_FALSE(board->PlacePiece(Fig(6), 0, 0, false));
}

TEST_F(Puzzle1010Board, ARefusedOverhangKeepsThePreviousHighlight) {
  ASSERT_TRUE(board->PlacePiece(Fig(2), 7, 4, true));
  CellSet shown{{6, 4}, {7, 4}, {8, 4}};
  EXPECT_EQ(Highlighted(), shown);
  EXPECT_FALSE(board->PlacePiece(Fig(2), 9, 4, true));
  EXPECT_EQ(Highlighted(), shown);
  // A covered cell refuses too and keeps it as well.
  Fill({{3, 3}});
  EXPECT_FALSE(board->PlacePiece(Fig(0), 3, 3, true));
  EXPECT_EQ(Highlighted(), shown);
}

TEST_F(Puzzle1010Board, SettlingMovesEachBrickOntoItsOwnCell) {
  Deal(0, 12);  // 100/111
  std::vector<GameObject*> bricks = Slot(0)->Bricks();
  ASSERT_EQ(bricks.size(), 4u);
  int color = Slot(0)->ColorIndex;
  DropAt(0, 5, 5);
  // Centre (0, 1) on (5, 5): cells (4,5), (4,6), (5,6), (6,6) in the figure's cell order.
  EXPECT_EQ(Filled(), (CellSet{{4, 5}, {4, 6}, {5, 6}, {6, 6}}));
  EXPECT_EQ(board->chessChildObj[4][5].Get(), bricks[0]);
  EXPECT_EQ(board->chessChildObj[4][6].Get(), bricks[1]);
  EXPECT_EQ(board->chessChildObj[5][6].Get(), bricks[2]);
  EXPECT_EQ(board->chessChildObj[6][6].Get(), bricks[3]);
  EXPECT_EQ(bricks[2]->transform()->parent(), board->chessTrans[5][6].Get());
  EXPECT_EQ(board->ChessBrickArr[4][5], color + 1);
  EXPECT_EQ(ui->curScore, 0);  // settling alone scores nothing
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(Puzzle1010Board, ASettledFigureIsHeardAndARefusedOneIsNot) {
  Deal(0, 0);
  DropAt(0, 5, 5);
  EXPECT_EQ(Played(puzzle1010::sounds::kPlace), 1);
  Deal(0, 0);
  DropAt(0, 5, 5);  // on the brick just settled
  EXPECT_EQ(Played(puzzle1010::sounds::kPlace), 1);
}

TEST_F(Puzzle1010Board, ARefusedReleaseSettlesNothing) {
  Fill({{5, 5}});
  Deal(0, 0);
  GameObject* brick = Slot(0)->Bricks()[0];
  DropAt(0, 5, 5);
  EXPECT_EQ(Filled(), (CellSet{{5, 5}}));
  EXPECT_EQ(Slot(0)->Bricks(), std::vector<GameObject*>{brick});
}

struct ScoreCase {
  const char* name;
  CellSet filled;
  int figure;
  int X, Y;
  int score;
  const char* shown;  // the score bar, with the collection's thousands separators
};

class Puzzle1010Scoring : public Puzzle1010Board, public testing::WithParamInterface<ScoreCase> {};

TEST_P(Puzzle1010Scoring, ScoresClearedLinesWithMoreForEachFurtherOne) {
  const ScoreCase& c = GetParam();
  Fill(c.filled);
  Deal(0, c.figure);
  DropAt(0, c.X, c.Y);
  EXPECT_EQ(ui->curScore, c.score);
  EXPECT_EQ(ui->scoreText->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Puzzle1010Scoring,
    testing::Values(ScoreCase{"OneRowIs100", Row(9, {4}), 0, 4, 9, 100, "100"},
                    // The crossing cell counts in the column (10) and in the row (20).
                    ScoreCase{"RowAndColumnAre300", Join(Row(9, {4}),
                                                                         Column(4, {9})),
                              0, 4, 9, 300, "300"},
                    ScoreCase{"ThreeRowsAre600",
                              Join(Join(Row(7, {0}), Row(8, {0})),
                                                   Row(9, {0})),
                              5, 0, 8, 600, "600"},
                    // A bar of four (centre row 1) down the left column, rows 6 to 9.
                    ScoreCase{"FourRowsAre1000",
                              Join(Join(Row(6, {0}), Row(7, {0})), Join(Row(8, {0}), Row(9, {0}))),
                              6, 0, 7, 1000, "1,000"},
                    ScoreCase{"NoFullLineIsNothing", Row(9, {4, 5}), 0, 4, 9, 0, "0"}),
    [](const testing::TestParamInfo<ScoreCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Board, TheScoreSwellsWithAGainAndSettlesBack) {
  Transform* counter = ui->scoreText->transform();
  Fill(Row(9, {4}));
  Deal(0, 0);
  DropAt(0, 4, 9);
  EXPECT_GT(counter->localScale().x, 1);
  Step(static_cast<int>(0.3f / kFrame));
  EXPECT_EQ(counter->localScale().x, 1);
}

TEST_F(Puzzle1010Board, ColumnsAreScoredBeforeRows) {
  // Row 2 and column 8 completed by one cell at (8, 2).
  Fill(Join(Row(2, {8}), Column(8, {2})));
  GameObject* inColumn = board->chessChildObj[8][7].Get();
  GameObject* inRow = board->chessChildObj[3][2].Get();
  Deal(0, 0);
  GameObject* crossing = Slot(0)->Bricks()[0];
  DropAt(0, 8, 2);
  EXPECT_EQ(Floated(inColumn), "+10");
  EXPECT_EQ(Floated(inRow), "+20");
  EXPECT_EQ(Floated(crossing), "+20");  // cleared with the column, then again with the row
  EXPECT_EQ(ui->curScore, 300);
  EXPECT_TRUE(Filled().empty());
  // The cleared bricks fade out and are gone after their animation.
  Step(static_cast<int>(Brick::kClearSeconds / kFrame) + 2);
  EXPECT_FALSE(board->chessChildObj[8][7]);
  EXPECT_FALSE(board->chessChildObj[3][2]);
}

TEST_F(Puzzle1010Board, FullLinesAreListedColumnsFirstAscending) {
  Board1010 b{};
  for (int Y = 0; Y < 10; ++Y) b[7][Y] = b[2][Y] = 1;
  for (int X = 0; X < 10; ++X) b[X][5] = 3;
  FullLines1010 lines = GameController1010::CheckFullRowsAndColumns(b);
  EXPECT_EQ(lines.columns, (std::vector<int>{2, 7}));
  EXPECT_EQ(lines.rows, (std::vector<int>{5}));
}

TEST_F(Puzzle1010Board, NothingFittingShowsTheRevivePanel) {
  Fill(AllBut({{0, 0}, {9, 9}}));
  DealAll(1);  // 1 x 2: no two free cells side by side
  LogCapture log;
  board->CheckGameOver();
  EXPECT_TRUE(board->isGameOver);
  EXPECT_TRUE(ui->fuHuoPanel->activeSelf());
  EXPECT_EQ(ui->fuHuoScoreText->text, "0");
  ASSERT_FALSE(log.entries().empty());
  EXPECT_EQ(log.entries().back().text, "判断游戏是否结束 :True");
  // While over, a drag shows no preview and a release settles nothing.
  board->curItem = Slot(0);
  Slot(0)->transform()->SetPosition(board->chessTrans[0][0]->position());
  Step();
  EXPECT_TRUE(Highlighted().empty());
}

TEST_F(Puzzle1010Board, TheGameOverTestNamesTheFirstSlotThatFits) {
  Fill(AllBut({{0, 0}}));
  Slot(0)->Init(1, 0);
  Slot(1)->Init(0, 0);
  Slot(2)->Init(0, 0);
  LogCapture log;
  board->CheckGameOver();
  EXPECT_FALSE(board->isGameOver);
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "判断游戏是否结束 :1");
  EXPECT_EQ(log.entries()[1].text, "判断游戏是否结束 :False");
}

TEST_F(Puzzle1010Board, ReviveEmptiesTheCentralCrossOf51CellsAndDealsAnew) {
  Fill(AllBut({}));
  board->isGameOver = true;
  std::vector<Ref<GameObject>> before;
  for (int i = 0; i < 3; ++i) before.emplace_back(Slot(i)->Bricks().front());
  GameObject* corner = board->chessChildObj[0][0].Get();
  Ref<GameObject> centre = board->chessChildObj[4][4];
  board->FuHuoGoOnGame();
  Step();
  // Its three columns and three rows light up as they empty.
  int flashes = 0;
  for (Transform* child : board->ChessBoardTrans->parent()->children()) flashes += child->gameObject()->name == "LineFlash";
  EXPECT_EQ(flashes, 6);
  CellSet cross;
  for (int X = 0; X < 10; ++X)
    for (int Y = 0; Y < 10; ++Y)
      if ((X >= 3 && X <= 5) || (Y >= 3 && Y <= 5)) cross.insert({X, Y});
  ASSERT_EQ(cross.size(), 51u);
  EXPECT_EQ(Filled(), AllBut(cross));
  EXPECT_FALSE(board->isGameOver);
  EXPECT_EQ(board->chessChildObj[0][0].Get(), corner);
  EXPECT_FALSE(board->chessChildObj[4][4]);
  EXPECT_FALSE(centre);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(before[static_cast<size_t>(i)]) << "slot " << i;
    EXPECT_EQ(static_cast<int>(Slot(i)->Bricks().size()), Slot(i)->figure.CellCount()) << "slot " << i;
  }
}

TEST_F(Puzzle1010Board, StartGameEmptiesTheBoard) {
  Fill(Row(3));
  board->isGameOver = true;
  board->StartGame();
  Step();
  EXPECT_TRUE(Filled().empty());
  EXPECT_FALSE(board->isGameOver);
  for (int X = 0; X < 10; ++X) EXPECT_FALSE(board->chessChildObj[X][3]);
}

}  // namespace
}  // namespace mg::test
