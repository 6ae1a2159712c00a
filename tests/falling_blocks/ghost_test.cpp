// The landing preview: the cells where the current shape would rest if it fell straight down,
// for shapes and boards; how it follows steps and turns; when it hides; how it is drawn.
#include <gtest/gtest.h>

#include "falling_blocks/eluosi_block_ghost.h"
#include "runtime/art/palette.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

class LandingPreview : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    BuildCore();
    {
      Engine::BuildScope scope;
      ghost = GameObject::Create("Ghost")->AddComponent<ELuoSiBlockGhost>();
    }
  }
  // The current shape, still: no fall, no repeat, only what the test does to it.
  ELuoSiBlockShape* Current(const std::string& name, Vec2i root, int turns = 0) {
    ELuoSiBlockShape* shape = Shape(name, root, false);
    for (int i = 0; i < turns; ++i) shape->RotateShape();
    shape->normalStepTime = 1000;
    gm->currentELuoSiBlockShape = shape;
    gm->StartGame();
    return shape;
  }
  // The cells the preview draws.
  Cells Shown() const {
    Cells cells;
    for (const Ref<SpriteRenderer>& ref : ghost->cells) {
      SpriteRenderer* cell = ref.Get();
      if (!cell || !cell->isActiveAndEnabled()) continue;
      Vec2i c = CellOf(cell->transform()->position());
      cells.insert({c.x, c.y});
    }
    return cells;
  }
  ELuoSiBlockGhost* ghost = nullptr;
};

// A settled column of cells (c, 0..top).
Cells Column(int c, int top) {
  Cells cells;
  for (int r = 0; r <= top; ++r) cells.insert({c, r});
  return cells;
}

Cells Join(Cells a, const Cells& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(LandingPreview, ShowsWhereTheShapeWouldComeToRest) {
  struct Case {
    const char* name;
    const char* shape;
    Vec2i root;
    int turns;
    Cells settled;
    Cells shown;  // empty: nothing is drawn
  };
  const Case cases[] = {
      {"T on an empty board", "T", {4, 12}, 0, {}, {{3, 0}, {4, 0}, {5, 0}, {4, 1}}},
      {"T turned once", "T", {4, 12}, 1, {}, {{4, 0}, {4, 1}, {4, 2}, {5, 1}}},
      {"I upright", "I", {4, 12}, 1, {}, {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},
      {"O from the spawn rows", "O", {4, 20}, 0, {}, {{4, 0}, {5, 0}, {4, 1}, {5, 1}}},
      {"T on a floor with a hole", "T", {4, 12}, 0, {{3, 2}, {5, 2}}, {{3, 3}, {4, 3}, {5, 3}, {4, 4}}},
      // The overhang stops the fall above it; the gap under it is out of reach.
      {"S under an overhang", "S", {4, 14}, 0, Join({{4, 6}, {5, 6}, {6, 6}}, Column(1, 1)),
       {{3, 7}, {4, 7}, {4, 8}, {5, 8}}},
      // The shape's own overhang: its raised end catches while the rest hangs over a gap.
      {"S hooked by its raised end", "S", {4, 14}, 0, {{5, 9}}, {{3, 9}, {4, 9}, {4, 10}, {5, 10}}},
      {"L beside a tall column", "L", {4, 18}, 0, Column(6, 12), {{3, 0}, {4, 0}, {5, 0}, {5, 1}}},
      {"L reaching over a tall column", "L", {5, 18}, 0, Column(6, 12), {{4, 13}, {5, 13}, {6, 13}, {6, 14}}},
      {"I upright in a well", "I", {4, 16}, 1, Join(Column(4, 9), Column(6, 9)), {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},
      {"T resting on the floor", "T", {4, 0}, 0, {}, {}},
      {"T resting on a block", "T", {4, 5}, 0, {{5, 4}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->RefreshGame();
    Put(c.settled);
    Current(c.shape, c.root, c.turns);
    Step();
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(LandingPreview, FollowsEveryStepAndTurnInTheSameFrame) {
  Put(Column(1, 9));
  ELuoSiBlockShape* shape = Current("T", {2, 15});
  Step();
  EXPECT_EQ(Shown(), (Cells{{1, 10}, {2, 10}, {3, 10}, {2, 11}}));
  Key(KeyCode::RightArrow);
  Step();
  EXPECT_EQ(Shown(), (Cells{{2, 0}, {3, 0}, {4, 0}, {3, 1}}));
  Key(KeyCode::RightArrow, InputEvent::Kind::KeyUp);
  Key(KeyCode::UpArrow);
  Step();
  EXPECT_EQ(Shown(), (Cells{{3, 0}, {3, 1}, {3, 2}, {4, 1}}));
  Key(KeyCode::UpArrow, InputEvent::Kind::KeyUp);
  // Down to the ghost row by row: it stays put, and goes once nothing is left to fall.
  for (int y = 14; y >= 2; --y) {
    shape->transform()->SetPosition({3, static_cast<float>(y), 0});
    Step();
    EXPECT_EQ(Shown(), (Cells{{3, 0}, {3, 1}, {3, 2}, {4, 1}})) << y;
  }
  shape->transform()->SetPosition({3, 1, 0});
  Step();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LandingPreview, FollowsTheBoardWhenRowsClear) {
  FillRow(0, {4});
  // A shape above the stack sees the stack's top until the full row goes.
  Current("O", {7, 15});
  Step();
  EXPECT_EQ(Shown(), (Cells{{7, 1}, {8, 1}, {7, 2}, {8, 2}}));
  model->PlaceShape(Blocks(Cells{{4, 0}}));
  Seconds(1);
  EXPECT_FALSE(model->IsClearing());
  EXPECT_EQ(Shown(), (Cells{{7, 0}, {8, 0}, {7, 1}, {8, 1}}));
}

TEST_F(LandingPreview, HidesWithoutAShapeAndOnceTheGameIsOver) {
  Step();
  EXPECT_TRUE(Shown().empty());  // no current shape
  // A landing in row 20 ends the game; the landed shape stays current.
  for (int r = 0; r < 20; ++r) Put({{4, r}});
  ELuoSiBlockShape* shape = Current("T", {4, 20});
  Step();
  EXPECT_TRUE(Shown().empty());  // it cannot fall
  int* overs = Count(ELuoSiBlockUIEvent::GAME_OVER);
  shape->Rocket();
  Step(2);
  ASSERT_TRUE(shape->hasLanded());
  EXPECT_TRUE(Shown().empty());
  Seconds(1.5f);  // the game-over panel waits a beat after the last landing
  EXPECT_EQ(*overs, 1);
  EXPECT_EQ(gm->CurrentShape(), shape);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(LandingPreview, IsDrawnUnderTheShapeInItsColourAndFaint) {
  ELuoSiBlockShape* shape = Current("J", {4, 12});
  Step();
  ASSERT_EQ(Shown().size(), 4u);
  const Color blocks = palette::Block(7);
  EXPECT_EQ(shape->mColor, blocks);
  for (const Ref<SpriteRenderer>& ref : ghost->cells) {
    SpriteRenderer* cell = ref.Get();
    ASSERT_TRUE(cell);
    EXPECT_LT(cell->color.a, 1.0f);
    // The shape's hue, a little lighter: every channel between the block's and white.
    for (auto [ghostChannel, blockChannel] :
         {std::pair{cell->color.r, blocks.r}, {cell->color.g, blocks.g}, {cell->color.b, blocks.b}}) {
      EXPECT_GE(ghostChannel, blockChannel);
      EXPECT_LE(ghostChannel, 1.0f);
    }
    for (SpriteRenderer* block : shape->gameObject()->GetComponentsInChildren<SpriteRenderer>())
      EXPECT_LT(cell->sortingOrder, block->sortingOrder);
  }
}

}  // namespace
}  // namespace mg::test
