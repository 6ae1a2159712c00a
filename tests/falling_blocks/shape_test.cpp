// Falling shapes and the game manager: fall timer, speed steps, the rocket, steps and turns,
// keys, the preview across a restart, the hold, and the landing that ends a game.
#include <gtest/gtest.h>

#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

class FallingShape : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    BuildCore();
  }
  static float Y(ELuoSiBlockShape* s) { return s->transform()->position().y; }
  static float X(ELuoSiBlockShape* s) { return s->transform()->position().x; }
};

TEST_F(FallingShape, FallsOneRowEachTimeItsTimerPassesTheInterval) {
  struct Case {
    bool speedUp;
    int frames;  // frames of 1/64 s until the timer is past the interval
  };
  const Case cases[] = {{false, 52}, {true, 3}};  // past 0.8 s, past 0.04 s
  for (const Case& c : cases) {
    ELuoSiBlockShape* shape = Shape("T", {4, 10});
    if (c.speedUp) shape->SpeedUp();
    for (int fall = 1; fall <= 2; ++fall) {
      Step(c.frames - 1);
      EXPECT_EQ(Y(shape), 11.0f - fall) << c.speedUp;
      Step();
      EXPECT_EQ(Y(shape), 10.0f - fall) << c.speedUp;
    }
    Destroy(shape->gameObject());
  }
}

TEST_F(FallingShape, SpeedStepsStopAtMaxSpeedLevel) {
  gm->maxSpeedLevel = 3;
  GameObject* tip = GameObject::Create("updateRoolTip");
  tip->SetActive(false);
  view->updateRoolTip = tip;
  ELuoSiBlockShape* current = Shape("T", {4, 10});
  ELuoSiBlockShape* next = Shape("O", {13, 15}, false);
  gm->currentELuoSiBlockShape = current;
  gm->nextELuoSiBlockShape = next;
  const float want[] = {0.5333f, 0.3556f, 0.2370f, 0.2370f, 0.2370f};
  for (int i = 0; i < 5; ++i) {
    gm->UpgradeLevel();
    EXPECT_NEAR(current->normalStepTime, want[i], 1e-4f) << i;
    EXPECT_NEAR(next->normalStepTime, want[i], 1e-4f) << i;
    EXPECT_FLOAT_EQ(gm->mCurrentSpeed, current->normalStepTime);
    EXPECT_EQ(tip->activeSelf(), i < 3) << i;
    tip->SetActive(false);
  }
}

// The rocket once tested only the cell five rows down, so a shape jumped through an overhang
// into the covered gap under it.
TEST_F(FallingShape, RocketDoesNotPassThroughAnOverhang) {
  struct Case {
    Cells settled;
    int rootY;
    int afterFirstFrame;
    int landsAt;
  };
  const Case cases[] = {
      {{}, 3, 0, 0},           // three free rows: down three, then lands
      {{}, 12, 7, 0},          // up to five rows a frame
      {{{4, 8}}, 10, 9, 9},    // a block two rows down: stops on it, above the gap
  };
  for (const Case& c : cases) {
    model->RefreshGame();
    int* shakes = Count(ELuoSiBlockUIEvent::CAMERA_SHAKE);
    Put(c.settled);
    ELuoSiBlockShape* shape = Shape("T", {4, c.rootY});
    shape->Rocket();
    Step();
    EXPECT_EQ(Y(shape), static_cast<float>(c.afterFirstFrame)) << c.rootY;
    EXPECT_FALSE(shape->hasLanded()) << c.rootY;
    Step(3);
    EXPECT_TRUE(shape->hasLanded()) << c.rootY;
    EXPECT_EQ(Y(shape), static_cast<float>(c.landsAt)) << c.rootY;
    EXPECT_EQ(*shakes, 1);
  }
}

TEST_F(FallingShape, TurnsClockwiseAboutThePivotUnlessBlocked) {
  struct Case {
    const char* shape;
    Vec2i root;
    int turnsBefore;
    Cells settled;
    bool turns;
    Cells after;  // when it turns
  };
  const Case cases[] = {
      {"T", {4, 10}, 0, {}, true, {{4, 11}, {4, 10}, {4, 9}, {5, 10}}},
      {"T", {4, 10}, 0, {{4, 9}}, false, {}},  // into a settled block
      {"I", {4, 0}, 0, {}, false, {}},         // below the floor
      {"I", {8, 10}, 1, {}, false, {}},        // out through the right wall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape + std::to_string(c.root.x) + "," + std::to_string(c.root.y));
    model->RefreshGame();
    Put(c.settled);
    ELuoSiBlockShape* shape = Shape(c.shape, c.root, false);
    for (int i = 0; i < c.turnsBefore; ++i) shape->RotateShape();
    Cells before = CellsOf(shape->transform());
    float rotation = shape->transform()->rotation();
    shape->RotateShape();
    if (c.turns) {
      EXPECT_EQ(CellsOf(shape->transform()), c.after);
    } else {
      EXPECT_EQ(CellsOf(shape->transform()), before);
      EXPECT_EQ(shape->transform()->rotation(), rotation);
    }
  }
}

// The blocks once turned with their shape, so their light fell from a different side on
// every turned shape that settled.
TEST_F(FallingShape, BlocksStayUprightWhenTheirShapeTurns) {
  ELuoSiBlockShape* shape = Shape("L", {4, 10}, false);
  for (int turn = 1; turn <= 4; ++turn) {
    shape->RotateShape();
    for (Transform* block : ELuoSiBlockModel::BlocksOf(shape->transform()))
      EXPECT_EQ(block->rotation(), 0.0f) << turn;
  }
}

TEST_F(FallingShape, KeysStepTurnSpeedUpAndDrop) {
  struct Case {
    std::vector<KeyCode> keys;
    float x;
    bool turned, speedUp, rocket;
  };
  const Case cases[] = {
      {{KeyCode::LeftArrow}, 3, false, false, false},
      {{KeyCode::RightArrow}, 5, false, false, false},
      {{KeyCode::LeftArrow, KeyCode::RightArrow}, 3, false, false, false},  // left wins
      {{KeyCode::UpArrow}, 4, true, false, false},
      {{KeyCode::DownArrow}, 4, false, true, false},
      {{KeyCode::Space}, 4, false, false, true},
  };
  for (const Case& c : cases) {
    ELuoSiBlockShape* shape = Shape("T", {4, 10});
    shape->normalStepTime = 100;
    for (KeyCode k : c.keys) Key(k);
    Step();
    for (KeyCode k : c.keys) Key(k, InputEvent::Kind::KeyUp);
    Step();
    EXPECT_EQ(X(shape), c.x);
    EXPECT_EQ(shape->transform()->rotation() != 0, c.turned);
    EXPECT_EQ(shape->mIsSpeedUp, c.speedUp);
    EXPECT_EQ(shape->mIsRocket, c.rocket);
    Destroy(shape->gameObject());
    Step();
  }
}

TEST_F(FallingShape, AKeyInTheFrameOfLandingDoesNothing) {
  ELuoSiBlockShape* shape = Shape("T", {4, 0});
  shape->normalStepTime = 0.001f;  // falls, and so lands, in its first frame
  Cells before = CellsOf(shape->transform());
  Key(KeyCode::LeftArrow);
  Step();
  EXPECT_TRUE(shape->hasLanded());
  EXPECT_EQ(CellsOf(shape->transform()), before);
  EXPECT_EQ(Occupied(), before);
}

TEST_F(FallingShape, RestartKeepsThePreviewAsTheFirstShapeAtTheStartingSpeed) {
  UseShapeTemplates();
  gm->maxSpeedLevel = 3;
  gm->StartGame();
  Step(2);
  ELuoSiBlockShape* first = gm->CurrentShape();
  ELuoSiBlockShape* preview = gm->NextShape();
  ASSERT_TRUE(first && preview);
  EXPECT_TRUE(first->transform()->IsChildOf(container));
  EXPECT_FALSE(preview->transform()->IsChildOf(container));
  EXPECT_TRUE(preview->mIsPause);
  gm->UpgradeLevel();
  EXPECT_LT(preview->normalStepTime, 0.8f);

  Ref<ELuoSiBlockShape> oldFirst(first);
  model->RefreshGame();
  Step(2);
  EXPECT_FALSE(oldFirst);
  EXPECT_EQ(gm->CurrentShape(), preview);
  EXPECT_FLOAT_EQ(preview->normalStepTime, 0.8f);
  EXPECT_FALSE(preview->mIsPause);
  EXPECT_EQ(gm->mCurrentLevel, 0);
  EXPECT_NE(gm->NextShape(), nullptr);
}

class HoldRule : public FallingShape {
 protected:
  void SetUp() override {
    FallingShape::SetUp();
    UseShapeTemplates();
    gm->holdOffset = {0, -5, 0};
    gm->StartGame();
    Step(2);
  }
  // Drops the falling shape to the floor and lets the next one spawn.
  void Land() {
    Ref<ELuoSiBlockShape> falling(gm->CurrentShape());
    falling->Rocket();
    for (int i = 0; i < 30 && (!gm->CurrentShape() || gm->CurrentShape() == falling.Get()); ++i) Step();
    ASSERT_NE(gm->CurrentShape(), falling.Get());
    ASSERT_NE(gm->CurrentShape(), nullptr);
  }
  bool Falling(ELuoSiBlockShape* s) const {
    return s->transform()->IsChildOf(container) && s->transform()->localPosition() == Vec3{0, 0, 0} && !s->mIsPause;
  }
};

TEST_F(HoldRule, TheFirstHoldPutsTheShapeAsideUprightAndBringsTheNextOne) {
  ELuoSiBlockShape* first = gm->CurrentShape();
  ELuoSiBlockShape* next = gm->NextShape();
  first->RotateShape();
  first->StepLeft();
  first->SpeedUp();
  ASSERT_TRUE(gm->Hold());
  EXPECT_EQ(gm->HeldShape(), first);
  EXPECT_FALSE(first->transform()->IsChildOf(container));
  EXPECT_TRUE(first->mIsPause);
  EXPECT_FALSE(first->mIsSpeedUp);
  EXPECT_EQ(first->transform()->rotation(), 0);
  EXPECT_EQ(first->transform()->position(), first->mHomePosition + gm->holdOffset);
  EXPECT_EQ(gm->CurrentShape(), next);
  EXPECT_TRUE(Falling(next));
  ASSERT_NE(gm->NextShape(), nullptr);
  EXPECT_NE(gm->NextShape(), first);
  EXPECT_NE(gm->NextShape(), next);
}

TEST_F(HoldRule, OncePerLandingThenTheHeldShapeSwapsBackIn) {
  ELuoSiBlockShape* first = gm->CurrentShape();
  ASSERT_TRUE(gm->Hold());
  ELuoSiBlockShape* second = gm->CurrentShape();
  ELuoSiBlockShape* next = gm->NextShape();
  EXPECT_FALSE(gm->Hold());  // not again before a landing
  EXPECT_EQ(gm->CurrentShape(), second);
  EXPECT_EQ(gm->HeldShape(), first);
  Land();
  ELuoSiBlockShape* third = gm->CurrentShape();
  EXPECT_EQ(third, next);
  ASSERT_TRUE(gm->Hold());
  EXPECT_EQ(gm->CurrentShape(), first);  // the held one, not the next
  EXPECT_TRUE(Falling(first));
  EXPECT_FLOAT_EQ(first->normalStepTime, gm->mCurrentSpeed);
  EXPECT_EQ(gm->HeldShape(), third);
  EXPECT_NE(gm->NextShape(), nullptr);
}

TEST_F(HoldRule, CAndEitherShiftHold) {
  for (KeyCode key : {KeyCode::C, KeyCode::LeftShift, KeyCode::RightShift}) {
    ELuoSiBlockShape* falling = gm->CurrentShape();
    Key(key);
    Step();
    Key(key, InputEvent::Kind::KeyUp);
    EXPECT_EQ(gm->HeldShape(), falling) << KeyCodeName(key);
    Land();
  }
}

TEST_F(HoldRule, NoHoldWhilePausedAndANewGameEmptiesIt) {
  gm->PauseGame();
  EXPECT_FALSE(gm->Hold());
  EXPECT_EQ(gm->HeldShape(), nullptr);
  gm->StartGame();
  ASSERT_TRUE(gm->Hold());
  Ref<ELuoSiBlockShape> held(gm->HeldShape());
  model->RefreshGame();
  Step(2);
  EXPECT_FALSE(held);
  EXPECT_EQ(gm->HeldShape(), nullptr);
  EXPECT_TRUE(gm->Hold());  // a new game may hold at once
}

// The game-over panel used to cover the board in the very frame of the last landing.
TEST_F(FallingShape, RegressionTheGameOverWaitsABeatAndANewGameInItCancelsIt) {
  int* overs = Count(ELuoSiBlockUIEvent::GAME_OVER);
  // A T dropped onto a full column 4 rests in row 20: the game is over.
  auto endAGame = [this] {
    for (int r = 0; r < 20; ++r) Put({{4, r}});
    ELuoSiBlockShape* shape = Shape("T", {4, 20});
    gm->currentELuoSiBlockShape = shape;
    gm->StartGame();
    shape->Rocket();
    Step();
    return shape->hasLanded();
  };
  ASSERT_TRUE(endAGame());
  Seconds(ELuoSiBlockGameManager::kGameOverBeat - 0.1f);
  EXPECT_EQ(*overs, 0);
  Seconds(0.2f);
  EXPECT_EQ(*overs, 1);

  // Once more, with a restart inside the beat.
  model->RefreshGame();
  ASSERT_TRUE(endAGame());
  model->RefreshGame();
  Seconds(2);
  EXPECT_EQ(*overs, 1);
}

TEST_F(FallingShape, ALandingInRowTwentyEndsTheGameEvenWhenItCompletesARow) {
  int* overs = Count(ELuoSiBlockUIEvent::GAME_OVER);
  FillRow(19, {3, 4, 5});
  for (int r = 0; r < 19; ++r) Put({{4, r}});
  model->Score = 480;
  model->HighScore = 300;
  ELuoSiBlockShape* shape = Shape("T", {4, 19});
  gm->currentELuoSiBlockShape = shape;
  gm->StartGame();
  shape->Rocket();
  Step();
  ASSERT_TRUE(shape->hasLanded());
  EXPECT_EQ(*overs, 0) << "the final board shows for a beat first";
  EXPECT_EQ(PlayerPrefs::GetInt("ELuoShiBlock_HighestScore"), 1480);
  EXPECT_TRUE(model->IsClearing());
  Seconds(ELuoSiBlockGameManager::kGameOverBeat);
  EXPECT_EQ(*overs, 1);

  Seconds(2);
  EXPECT_EQ(*overs, 1);
  EXPECT_FALSE(model->IsClearing());
  for (int c = 0; c < ELuoSiBlockModel::kMaxColumns; ++c) EXPECT_FALSE(model->IsOccupied(c, 19)) << c;
  EXPECT_TRUE(model->IsOccupied(4, 20));
  EXPECT_TRUE(gm->mIsPause);  // play did not resume
  EXPECT_EQ(gm->CurrentShape(), shape);
  EXPECT_EQ(Y(shape), 19.0f);
  EXPECT_EQ(model->GetScoreInfo(), (std::vector<int>{1480, 1480, 1, 0}));
  gm->StartGame();  // even a resume leaves the landed shape where it is
  Seconds(1);
  EXPECT_EQ(Y(shape), 19.0f);
  EXPECT_EQ(*overs, 1);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

class ShapeAboveTheFrame : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    BuildCore();
  }
};

// A new shape enters in the two spawn rows above the play rows. Its cells there used to be
// hidden, so the board showed nothing for a whole fall step after every landing and the shape
// that ended the game was never seen; the frame now takes in the spawn rows.
TEST_F(ShapeAboveTheFrame, RegressionANewShapeWasInvisibleInTheSpawnRows) {
  ELuoSiBlockShape* shape = Shape("O", {4, 20});
  Step();
  int drawn = 0;
  for (SpriteRenderer* r : shape->gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_TRUE(r->isActiveAndEnabled()) << r->transform()->position().y;
    drawn += r->isActiveAndEnabled() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 4);
}

}  // namespace
}  // namespace mg::test
