// The rocket on the real play scene: its charge over the turn changes, the column chooser,
// and a flight that destroys the numbered blocks of its column and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "brick_ball/rocket.h"
#include "brick_ball/sound_list.h"
#include "runtime/ui/ui_image.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// Drives the rocket button through its whole cycle on a running game. Each turn change adds one to
// the charge until the rocket is ready at 25, and Reload makes it ready at once for tests that are
// not about charging. Click_Rocket then opens the column chooser, which ends either in Cancel,
// with the charge kept, or in Click_Rocket_Area, which spends it and launches. Column and
// FullColumn tie launch positions to the blocks above them, so that a test knows beforehand what a
// flight should hit.
class RocketTest : public BrickBallTest {
 protected:
  ButtonRocket* rocket() { return ui()->buttonRocket.Get(); }
  bool Choosing() { return rocket()->rocketArea->gameObject()->activeSelf(); }
  // The numbered blocks standing in launch column c.
  std::vector<BlockBase*> Column(int c) {
    std::vector<BlockBase*> out;
    float x = rocket()->rokectShotPos[static_cast<size_t>(c)]->position().x;
    // A block belongs to the column when its centre lies within 0.2 world units of the launch
    // position's x, which allows for small offsets.
    for (BlockBase* b : Blocks(true, false))
      if (std::fabs(b->transform()->position().x - x) < 0.2f) out.push_back(b);
    return out;
  }
  // The first launch column with a numbered block in it.
  int FullColumn() {
    for (int c = 0; c < static_cast<int>(rocket()->rokectShotPos.size()); ++c)
      if (!Column(c).empty()) return c;
    // Callers must check for -1 before using the result, since Column would turn it into a huge
    // index.
    return -1;
  }
};

TEST_F(RocketTest, TheRocketIsReadyAtTheTwentyFifthTurnChangeWithItsSound) {
  StartGame();
  EXPECT_FALSE(rocket()->isRocketReady);
  // Stops one turn change short of ready, so that the next call alone must bring the ready flag,
  // the sound and the opaque icon.
  for (int i = 1; i <= 24; ++i) game()->NextTurnMoveEnd();
  EXPECT_FLOAT_EQ(rocket()->ReloadCount(), 24);
  EXPECT_FALSE(rocket()->isRocketReady);
  EXPECT_FALSE(Played(SoundList::sound_rocket_sfx_cool));
  game()->NextTurnMoveEnd();
  EXPECT_TRUE(rocket()->isRocketReady);
  EXPECT_TRUE(Played(SoundList::sound_rocket_sfx_cool));
  EXPECT_FLOAT_EQ(rocket()->imageRocket->color.a, 1);
  game()->NextTurnMoveEnd();
  EXPECT_FLOAT_EQ(rocket()->ReloadCount(), 25) << "a ready rocket charges no further";
}

TEST_F(RocketTest, TappingTheRocketWhileBallsAreInPlayDoesNothing) {
  StartGame();
  rocket()->Reload();
  Fire(0);
  Step(3);
  // Makes sure a ball really is in play; otherwise the refused tap below would prove nothing.
  ASSERT_FALSE(player()->activeBall.empty());
  rocket()->Click_Rocket();
  EXPECT_TRUE(rocket()->isRocketReady);
  EXPECT_FALSE(Choosing());
}

TEST_F(RocketTest, CancellingLeavesTheRocketReadyAndTheShooterBack) {
  StartGame();
  rocket()->Reload();
  rocket()->Click_Rocket();
  EXPECT_TRUE(Choosing());
  // The shooter and the rocket button are both hidden while a column is chosen, so a cancel has to
  // bring back both.
  EXPECT_FALSE(player()->gameObject()->activeSelf());
  EXPECT_FALSE(rocket()->gameObject()->activeSelf());
  EXPECT_TRUE(Played(SoundList::sound_rocket_sfx_ready));
  rocket()->Cancel();
  EXPECT_FALSE(Choosing());
  EXPECT_TRUE(rocket()->isRocketReady);
  EXPECT_TRUE(rocket()->gameObject()->activeSelf());
  EXPECT_TRUE(player()->gameObject()->activeSelf()) << "the game goes on after a cancel";
  // Being visible is not enough: a volley must really leave the shooter after the cancel.
  Fire(10);
  Step(3);
  EXPECT_FALSE(player()->activeBall.empty());
}

TEST_F(RocketTest, TheRocketDestroysEveryBlockOfItsColumnAndNothingElseForNoPoints) {
  StartGame();
  game()->turnCount = 301;  // full rows
  for (int i = 0; i < 4; ++i) field()->NextTurn(0);
  Seconds(1);
  ASSERT_FALSE(game()->isGameOver);
  int column = FullColumn();
  ASSERT_GE(column, 0);
  // Taken before the launch, because blocks already destroyed could no longer be found by their
  // column.
  std::vector<BlockBase*> hit = Column(column);
  size_t before = Blocks(true, false).size();
  int broken = state()->countBreakeBrick;
  rocket()->Reload();
  rocket()->Click_Rocket();
  rocket()->Click_Rocket_Area(column);
  EXPECT_TRUE(Played(SoundList::sound_rocket_sfx_launch));
  // The charge is spent at the launch, not when the flight ends; the blocks are checked only after
  // the 1.5 s wait.
  EXPECT_FLOAT_EQ(rocket()->ReloadCount(), 0);
  EXPECT_FALSE(rocket()->isRocketReady);
  EXPECT_FALSE(Choosing());
  EXPECT_TRUE(player()->gameObject()->activeSelf());
  Seconds(1.5f);
  for (BlockBase* b : hit) EXPECT_TRUE(b->isDestory);
  // The total must fall by exactly the column's blocks, so a block lost anywhere else fails here.
  // They count as broken bricks, yet add neither score nor combo.
  EXPECT_EQ(Blocks(true, false).size(), before - hit.size());
  EXPECT_EQ(state()->countBreakeBrick, broken + static_cast<int>(hit.size()));
  EXPECT_EQ(game()->turnScore, 0);
  EXPECT_EQ(game()->comboCount, 0);
}

TEST_F(RocketTest, ARocketClearingTheLastBlocksShowsNoAllClear) {
  StartGame();
  DropAddBallBlocks();
  std::vector<BlockBase*> numbered = Blocks(true, false);
  ASSERT_FALSE(numbered.empty());
  int column = FullColumn();
  ASSERT_GE(column, 0);
  // All numbered blocks outside this column are destroyed by hand, leaving the rocket to clear the
  // last ones.
  std::vector<BlockBase*> kept = Column(column);
  for (BlockBase* b : numbered)
    if (std::find(kept.begin(), kept.end(), b) == kept.end()) b->Destory();
  // The field must not be empty yet, or the flight would have nothing to clear and the missing all
  // clear would mean nothing.
  ASSERT_FALSE(Blocks(true, false).empty());
  rocket()->Reload();
  rocket()->Click_Rocket();
  rocket()->Click_Rocket_Area(column);
  Seconds(1.5f);
  EXPECT_TRUE(Blocks(true, false).empty());
  EXPECT_FALSE(ui()->_ComboEffectText->isAllClear);
  EXPECT_EQ(state()->countAllClear, 0);
}

TEST_F(RocketTest, AResumedGameChargesTheRocketFromItsSavedTurn) {
  struct Case {
    int turn;
    float charge;
    bool ready;
    float gauge;  // the part of the gauge drawn filled
  };
  // The charge is the saved turn, capped at 25, and the gauge is its share of 25: turn 10 gives 10
  // / 25 = 0.4, while turn 60 gives 25 and a full gauge.
  for (Case c : {Case{10, 10, false, 0.4f}, Case{25, 25, true, 1}, Case{60, 25, true, 1}}) {
    PlayerPrefs::SetInt("Save_Turn", c.turn);
    // Has to be set before StartGame, and again for each case, for the game to start from the
    // saved turn.
    state()->isSaveGameStart = true;
    StartGame();
    EXPECT_FLOAT_EQ(rocket()->ReloadCount(), c.charge) << c.turn;
    EXPECT_EQ(rocket()->isRocketReady, c.ready) << c.turn;
    EXPECT_NEAR(rocket()->rocketFiilAmount->fillAmount, c.gauge, 1e-4) << c.turn;
    // The "ready" label stands on the filled gauge only when the rocket is ready.
    EXPECT_EQ(rocket()->rocketFiilAmount->transform()->GetChild(0)->gameObject()->activeSelf(), c.ready) << c.turn;
  }
}

TEST_F(RocketTest, ATapInAColumnPicksItAndATapElsewherePicksNone) {
  StartGame();
  RocketArea* area = rocket()->rocketArea.Get();
  for (size_t i = 0; i < rocket()->rokectShotPos.size(); ++i) {
    // The taps land 0.2 beside the launch position, low, in the middle and high, so a column must
    // accept more than its centre line.
    float x = rocket()->rokectShotPos[i]->position().x;
    for (float y : {-4.5f, 0.0f, 4.8f}) EXPECT_EQ(area->ColumnAt({x + 0.2f, y}), static_cast<int>(i)) << i << " at " << y;
  }
  struct Outside {
    const char* where;
    Vec2 at;
  };
  // The points lie just past the field on each side: 5.6 against an accepted height of 4.8, -5.2
  // against -4.5, and 3.4 to the left and right. Such a tap must give -1 and not the nearest
  // column.
  for (Outside o : {Outside{"above the top wall", {0, 5.6f}}, Outside{"under the floor", {0, -5.2f}},
                    Outside{"beside the field", {3.4f, 0}}, Outside{"beside the field", {-3.4f, 0}}})
    EXPECT_EQ(area->ColumnAt(o.at), -1) << o.where;
}

}  // namespace
}  // namespace mg::test
