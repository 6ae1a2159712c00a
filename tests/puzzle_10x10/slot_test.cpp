// The figure slots: dealing and resting offsets, dragging with real pointer input (lifted above
// the finger, previewed, settled under the figure's centre), taps, cancelled drags and drags
// that leave the window, and dealing before the game-over test.
#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/ui/canvas_group.h"
#include "tests/puzzle_10x10/puzzle_1010_fixture.h"

namespace mg::test {
namespace {

using Kind = InputEvent::Kind;

class Puzzle1010Slots : public Puzzle1010Test {
 protected:
  void SetUp() override {
    Puzzle1010Test::SetUp();
    LoadScene();
  }
  // Presses on the slot's resting place and moves the finger so that, lifted by kLift, the
  // figure's centre comes over cell (X, Y).
  void DragOver(int slot, int X, int Y) {
    Vec2 from = SlotOnScreen(slot);
    Vec2 to = CellOnScreen(X, Y) + Vec2{0, FiguresItem::kLift * 0.5f};
    Pointer(Kind::PointerDown, from);
    Pointer(Kind::PointerMove, (from + to) * 0.5f);
    Pointer(Kind::PointerMove, to);
    Step(8);  // the pick-up grows the figure to full size in 0.1 s
  }
  bool AtRest(int slot) const {
    Vec3 p = Slot(slot)->transform()->localPosition();
    Vec3 want = Slot(slot)->startPosition;
    float half = Slot(slot)->Pitch() * 0.5f * FiguresItem::kTrayScale;
    if (Slot(slot)->figure.columns % 2 == 0) want.x -= half;
    if (Slot(slot)->figure.rows % 2 == 0) want.y += half;
    return std::abs(p.x - want.x) < 0.01f && std::abs(p.y - want.y) < 0.01f &&
           Slot(slot)->transform()->localScale().x == FiguresItem::kTrayScale &&
           Slot(slot)->GetComponent<CanvasGroup>()->alpha == 1;
  }
};

struct OffsetCase {
  const char* name;
  int figure;
  float dx, dy;
};

class Puzzle1010SlotOffsets : public Puzzle1010Slots, public testing::WithParamInterface<OffsetCase> {};

TEST_P(Puzzle1010SlotOffsets, EvenSizedFiguresSitCentredInTheSlot) {
  const OffsetCase& c = GetParam();
  Deal(0, c.figure);
  Vec3 at = Slot(0)->transform()->localPosition() - Slot(0)->startPosition;
  EXPECT_FLOAT_EQ(at.x, c.dx);
  EXPECT_FLOAT_EQ(at.y, c.dy);
  EXPECT_FLOAT_EQ(Slot(0)->transform()->localScale().x, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010SlotOffsets,
                         testing::Values(OffsetCase{"TwoColumnsSit27Left", 1, -27, 0},
                                         OffsetCase{"ThreeColumnsSitOnIt", 2, 0, 0},
                                         OffsetCase{"TwoRowsSit27Up", 4, 0, 27},
                                         OffsetCase{"TwoByTwoBoth", 11, -27, 27},
                                         OffsetCase{"ThreeByThreeNeither", 26, 0, 0}),
                         [](const testing::TestParamInfo<OffsetCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Slots, BricksAreLaidOutAroundTheCentreInCellOrder) {
  Deal(0, 26);  // 100/100/111, centre (1, 1)
  std::vector<GameObject*> bricks = Slot(0)->Bricks();
  ASSERT_EQ(bricks.size(), 5u);
  const Vec3 want[] = {{-90, 90, 0}, {-90, 0, 0}, {-90, -90, 0}, {0, -90, 0}, {90, -90, 0}};
  for (size_t i = 0; i < bricks.size(); ++i) {
    EXPECT_FLOAT_EQ(bricks[i]->transform()->localPosition().x, want[i].x) << i;
    EXPECT_FLOAT_EQ(bricks[i]->transform()->localPosition().y, want[i].y) << i;
  }
}

TEST_F(Puzzle1010Slots, ADraggedFigureRidesAboveTheFingerAtFullSizeWithItsPreview) {
  Deal(0, 11);  // 11/11, centre (0, 0)
  DragOver(0, 4, 6);
  EXPECT_EQ(board->curItem.Get(), Slot(0));
  Vec3 p = Slot(0)->transform()->position();
  Vec2 finger = CellOnScreen(4, 6) + Vec2{0, FiguresItem::kLift * 0.5f};
  EXPECT_NEAR(960 - p.y, finger.y - FiguresItem::kLift * 0.5f, 0.01f);  // above the finger
  EXPECT_NEAR(Slot(0)->transform()->localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(Slot(0)->GetComponent<CanvasGroup>()->alpha, FiguresItem::kDragAlpha);
  EXPECT_EQ(board->gridIndexX, 4);
  EXPECT_EQ(board->gridIndexY, 6);
  EXPECT_TRUE(board->isCanDown);
  EXPECT_EQ(Highlighted(), (CellSet{{4, 6}, {5, 6}, {4, 7}, {5, 7}}));
  Pointer(Kind::PointerUp, finger);
  Step();
  EXPECT_EQ(Filled(), (CellSet{{4, 6}, {5, 6}, {4, 7}, {5, 7}}));
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_FALSE(board->curItem);
  // The slot was dealt again at once and rests in the tray.
  EXPECT_EQ(static_cast<int>(Slot(0)->Bricks().size()), Slot(0)->figure.CellCount());
  EXPECT_TRUE(AtRest(0));
}

TEST_F(Puzzle1010Slots, AFigureHeldBesideTheBoardActsOnTheNearestEdgeCell) {
  Deal(0, 0);
  Vec2 from = SlotOnScreen(0);
  // Left of column 0 and just under row 9, less than half a cell beyond the board's edges.
  Vec2 to = CellOnScreen(0, 9) + Vec2{-40, 40 + FiguresItem::kLift * 0.5f};
  Pointer(Kind::PointerDown, from);
  Pointer(Kind::PointerMove, (from + to) * 0.5f);
  Pointer(Kind::PointerMove, to);
  Step(2);
  EXPECT_EQ(board->gridIndexX, 0);
  EXPECT_EQ(board->gridIndexY, 9);
  EXPECT_EQ(Highlighted(), (CellSet{{0, 9}}));
  Pointer(Kind::PointerUp, to);
  EXPECT_EQ(Filled(), (CellSet{{0, 9}}));
}

struct BesideCase {
  const char* name;
  Vec2 offset;  // screen pixels (half canvas units) from the centre of cell (0, 9)
  bool lands;
};

class Puzzle1010Beside : public Puzzle1010Slots, public testing::WithParamInterface<BesideCase> {};

// A figure pressed in the tray and released a little lower used to land in the bottom row: a
// point off the board counted as the nearest edge cell however far away it was.
TEST_P(Puzzle1010Beside, AFigureReleasedMoreThanHalfACellOutsideTheBoardGoesBackToItsSlot) {
  const BesideCase& c = GetParam();
  Deal(0, 0);
  std::vector<GameObject*> bricks = Slot(0)->Bricks();
  Vec2 from = SlotOnScreen(0);
  Vec2 to = CellOnScreen(0, 9) + c.offset + Vec2{0, FiguresItem::kLift * 0.5f};
  Pointer(Kind::PointerDown, from);
  Pointer(Kind::PointerMove, (from + to) * 0.5f);
  Pointer(Kind::PointerMove, to);
  Step(2);
  const CellSet edge = c.lands ? CellSet{{0, 9}} : CellSet{};
  EXPECT_EQ(Highlighted(), edge);
  Pointer(Kind::PointerUp, to);
  Step();
  EXPECT_EQ(Filled(), edge);
  if (!c.lands) {
    EXPECT_EQ(Slot(0)->Bricks(), bricks);
  }
  EXPECT_TRUE(AtRest(0));
}

// Half a cell is 43 canvas units, 21.5 pixels on the 540-wide screen; the board's edge is as
// far from the cell's centre.
INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010Beside,
                         testing::Values(BesideCase{"JustUnderTheBoardLands", {0, 40}, true},
                                         BesideCase{"FurtherUnderGoesBack", {0, 46}, false},
                                         BesideCase{"JustLeftOfTheBoardLands", {-40, 0}, true},
                                         BesideCase{"FurtherLeftGoesBack", {-46, 0}, false},
                                         BesideCase{"DiagonallyOffTheCornerGoesBack", {-46, 46}, false}),
                         [](const testing::TestParamInfo<BesideCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Slots, AFigurePressedInTheTrayAndReleasedALittleLowerGoesBack) {
  Deal(1, 0);
  std::vector<GameObject*> bricks = Slot(1)->Bricks();
  Vec2 from = SlotOnScreen(1);
  Pointer(Kind::PointerDown, from);
  Pointer(Kind::PointerMove, from + Vec2{0, 10});
  Pointer(Kind::PointerMove, from + Vec2{0, 20});
  Step(8);
  Pointer(Kind::PointerUp, from + Vec2{0, 20});
  Step();
  EXPECT_TRUE(Filled().empty());
  EXPECT_EQ(Slot(1)->Bricks(), bricks);
  EXPECT_TRUE(AtRest(1));
}

TEST_F(Puzzle1010Slots, AFigureThatFitsNowhereRestsDimmedAndCanStillBePickedUp) {
  auto alpha = [this](int slot) { return Slot(slot)->GetComponent<CanvasGroup>()->alpha; };
  Fill(AllBut({{0, 0}}));
  Deal(0, 3);  // 1 x 4: no room for it
  Deal(1, 0);  // 1 x 1: the corner takes it
  Deal(2, 3);
  EXPECT_EQ(alpha(0), FiguresItem::kNoFitAlpha);
  EXPECT_EQ(alpha(1), 1);
  EXPECT_EQ(alpha(2), FiguresItem::kNoFitAlpha);

  // Picked up as any figure, refused where it lands, back in its slot still dimmed.
  DragOver(0, 5, 5);
  EXPECT_EQ(board->curItem.Get(), Slot(0));
  EXPECT_EQ(alpha(0), FiguresItem::kDragAlpha);
  Pointer(Kind::PointerUp, CellOnScreen(5, 5) + Vec2{0, FiguresItem::kLift * 0.5f});
  Step();
  EXPECT_EQ(Slot(0)->Bricks().size(), 4u);
  EXPECT_EQ(alpha(0), FiguresItem::kNoFitAlpha);
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());

  // The corner filled clears row 0 and column 0: both long figures fit again and brighten.
  DragOver(1, 0, 0);
  Pointer(Kind::PointerUp, CellOnScreen(0, 0) + Vec2{0, FiguresItem::kLift * 0.5f});
  Step();
  EXPECT_EQ(board->ChessBrickArr[5][0], 0);
  EXPECT_EQ(alpha(0), 1);
  EXPECT_EQ(alpha(2), 1);
}

TEST_F(Puzzle1010Slots, WhenNoFigureFitsAllAreDimmedAndTheReviveComes) {
  Fill(AllBut({{0, 0}}));
  DealAll(3);
  Slot(0)->OnItemEndDrag();  // a tap: the game-over test runs
  EXPECT_TRUE(board->isGameOver);
  EXPECT_TRUE(ui->fuHuoPanel->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->GetComponent<CanvasGroup>()->alpha, FiguresItem::kNoFitAlpha) << i;
  // The revive's cross gives room: the new figures are bright.
  ui->OnFuHuoSuccess();
  Step();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->GetComponent<CanvasGroup>()->alpha, 1) << i;
}

TEST_F(Puzzle1010Slots, AFigureReleasedWhereItDoesNotFitGoesBackUnchanged) {
  Fill({{5, 5}});
  Deal(1, 0);
  std::vector<GameObject*> bricks = Slot(1)->Bricks();
  DragOver(1, 5, 5);
  EXPECT_FALSE(board->isCanDown);
  Pointer(Kind::PointerUp, CellOnScreen(5, 5) + Vec2{0, FiguresItem::kLift * 0.5f});
  Step();
  EXPECT_EQ(Filled(), (CellSet{{5, 5}}));
  EXPECT_EQ(Slot(1)->Bricks(), bricks);
  EXPECT_TRUE(AtRest(1));
}

TEST_F(Puzzle1010Slots, TappingASlotSettlesNothingButStillRunsTheGameOverTest) {
  Deal(2, 0);
  std::vector<GameObject*> bricks = Slot(2)->Bricks();
  LogCapture log;
  Pointer(Kind::PointerDown, SlotOnScreen(2));
  Pointer(Kind::PointerUp, SlotOnScreen(2));
  Step();
  EXPECT_TRUE(Filled().empty());
  EXPECT_EQ(Slot(2)->Bricks(), bricks);
  bool tested = false;
  for (const LogEntry& e : log.entries()) tested = tested || e.text == "判断游戏是否结束 :False";
  EXPECT_TRUE(tested);
}

TEST_F(Puzzle1010Slots, ACancelledDragReturnsTheFigureAndSettlesNothing) {
  Deal(0, 0);
  std::vector<GameObject*> bricks = Slot(0)->Bricks();
  DragOver(0, 2, 2);
  ASSERT_TRUE(board->isCanDown);
  InputEvent lost;
  lost.kind = Kind::FocusLost;
  input->Queue(lost);
  Step(2);
  EXPECT_TRUE(Filled().empty());
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_FALSE(board->isCanDown);
  EXPECT_FALSE(board->curItem);
  EXPECT_EQ(Slot(0)->Bricks(), bricks);
  EXPECT_TRUE(AtRest(0));
  // A later tap on another slot does not settle anything at the old place either.
  Pointer(Kind::PointerDown, SlotOnScreen(1));
  Pointer(Kind::PointerUp, SlotOnScreen(1));
  EXPECT_TRUE(Filled().empty());
}

TEST_F(Puzzle1010Slots, ADragThatLeavesTheWindowReturnsTheFigure) {
  Deal(0, 0);
  DragOver(0, 0, 0);
  ASSERT_TRUE(board->isCanDown);
  Pointer(Kind::PointerMove, {-20, 300});
  EXPECT_TRUE(AtRest(0));
  EXPECT_TRUE(Highlighted().empty());
  // Coming back and letting go over the board changes nothing: this drag is over.
  Pointer(Kind::PointerMove, CellOnScreen(0, 0) + Vec2{0, FiguresItem::kLift * 0.5f});
  Step();
  Pointer(Kind::PointerUp, CellOnScreen(0, 0) + Vec2{0, FiguresItem::kLift * 0.5f});
  EXPECT_TRUE(Filled().empty());
  EXPECT_TRUE(AtRest(0));
}

TEST_F(Puzzle1010Test, OnAWideWindowTheSideBarsAreStillInsideTheWindow) {
  engine.SetWindowSize({960, 540});
  LoadScene();
  Deal(0, 0);
  const Viewport& v = engine.viewport();
  ASSERT_GT(v.offset.x, 0);
  // Window pixels (top-left origin) of a point of the game's screen.
  auto window = [&v](Vec3 p) { return Vec2{p.x + v.offset.x, static_cast<float>(v.offset.y + v.size.y) - p.y}; };
  Vec2 from = window(Slot(0)->transform()->position());
  Pointer(Kind::PointerDown, from);
  Pointer(Kind::PointerMove, from + Vec2{0, -40});
  Pointer(Kind::PointerMove, {10, 200});  // over the left bar
  Step();
  EXPECT_EQ(board->curItem.Get(), Slot(0));
  EXPECT_EQ(board->gridIndexX, 0);
  Pointer(Kind::PointerMove, {-5, 200});  // off the window
  EXPECT_FALSE(board->curItem);
  EXPECT_EQ(Slot(0)->transform()->localScale().x, FiguresItem::kTrayScale);
  Pointer(Kind::PointerUp, {-5, 200});
  EXPECT_TRUE(Filled().empty());
}

TEST_F(Puzzle1010Slots, TheLastBrickSettledDealsANewFigureBeforeTheGameOverTest) {
  // Only one free cell is left after the drop, and the other slots hold figures that never
  // fit there: whether the game ends depends on the figure dealt in the emptied slot.
  // Two single holes in every row and column, none beside another: no line is full.
  CellSet holes;
  for (int i = 0; i < 10; ++i) holes.insert({{i, i}, {(i + 5) % 10, i}});
  Fill(AllBut(holes));
  Slot(1)->Init(11, 0);
  Slot(2)->Init(26, 0);
  Deal(0, 0);
  LogCapture log;
  DropAt(0, 0, 0);
  holes.erase({0, 0});
  ASSERT_EQ(Filled(), AllBut(holes));
  ASSERT_EQ(static_cast<int>(Slot(0)->Bricks().size()), Slot(0)->figure.CellCount());
  bool newFits = board->CanPlacePiece(Slot(0)->figure);
  EXPECT_EQ(board->isGameOver, !newFits);
  bool namedSlot0 = false;
  for (const LogEntry& e : log.entries()) namedSlot0 = namedSlot0 || e.text == "判断游戏是否结束 :0";
  EXPECT_EQ(namedSlot0, newFits);
}

TEST_F(Puzzle1010Slots, ASecondFingerCannotTakeAnotherFigureWhileOneIsDragged) {
  Deal(0, 0);
  Deal(1, 0);
  DragOver(0, 2, 2);
  input->Queue(InputEvent::Pointer(Kind::PointerDown, SlotOnScreen(1), 1));
  input->Queue(InputEvent::Pointer(Kind::PointerMove, CellOnScreen(7, 7), 1));
  Step();
  input->Queue(InputEvent::Pointer(Kind::PointerUp, CellOnScreen(7, 7), 1));
  Step();
  EXPECT_EQ(board->curItem.Get(), Slot(0));
  EXPECT_TRUE(Filled().empty());
  // Nor can it let go of the figure in flight by tapping on it.
  Vec3 flying = Slot(0)->transform()->position();
  input->Queue(InputEvent::Pointer(Kind::PointerDown, {flying.x, 960 - flying.y}, 1));
  Step();
  input->Queue(InputEvent::Pointer(Kind::PointerUp, {flying.x, 960 - flying.y}, 1));
  Step();
  EXPECT_EQ(board->curItem.Get(), Slot(0));
  EXPECT_TRUE(Filled().empty());
  Pointer(Kind::PointerUp, CellOnScreen(2, 2) + Vec2{0, FiguresItem::kLift * 0.5f});
  EXPECT_EQ(Filled(), (CellSet{{2, 2}}));
}

}  // namespace
}  // namespace mg::test
