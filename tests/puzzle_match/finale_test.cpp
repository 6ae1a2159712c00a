// The finale of a level won with moves left: the moves become line pieces that fire and score,
// the specials left go off, a tap skips to the same result, and the stars count it all.
#include <gtest/gtest.h>

#include "puzzle_match/finale.h"
#include "puzzle_match/puzzle_match_game.h"
#include "runtime/format.h"
#include "runtime/rng.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

// Won by the first move with four moves left; the second star lies beyond what one move scores.
constexpr const char* kEarlyWin =
    R"({"description": "", "moves": 5, "colors": 5, "goals": {"score": 1}, "stars": [1, 1500, 9999999]})";

class FinaleTest : public PuzzleMatchGameTest {
 protected:
  void WinWithTheFirstMove() {
    WriteLevel("1", kEarlyWin);
    EnterLevelMode();
    auto hint = FindHint(Game()->board());
    ASSERT_TRUE(hint);
    ASSERT_TRUE(Game()->RequestSwap(hint->first, hint->second));
    for (int i = 0; i < 1200 && Game()->busy(); ++i) Frames(1);
    ASSERT_TRUE(Game()->over());
  }
};

TEST_F(FinaleTest, TheMovesLeftFireAsLinePiecesAndTheirPointsCountForTheStars) {
  WinWithTheFirstMove();
  int atWin = Game()->run().score();
  ASSERT_TRUE(Game()->inFinale());
  EXPECT_EQ(Game()->popupCount(), 0);
  for (int i = 0; i < 6000 && Game()->inFinale(); ++i) Frames(1);
  Frames(10);
  EXPECT_GT(Game()->run().score(), atWin);
  EXPECT_EQ(Game()->run().score(), Game()->finalScore());
  ASSERT_EQ(Script("expect text GameCanvas/hud/movesCard/movesText 0\n"
                   "expect text GameCanvas/PuzzleMatchWinPopup/Frame/scoreText 得分 " + FormatThousands(Game()->finalScore()) + "\n"
                   "expect active GameCanvas/PuzzleMatchWinPopup/Frame/stars[1]\n"),
            0)
      << scriptOutput;
  // One move scores far less than 1,500: the second star is the finale's.
  EXPECT_LT(atWin, 1500);
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1"), 2);
}

TEST_F(FinaleTest, ATapSkipsTheShowToTheSameResult) {
  WinWithTheFirstMove();
  ASSERT_EQ(Script("frames 20\ntap 270 480\nframes 40\n"), 0) << scriptOutput;
  EXPECT_FALSE(Game()->inFinale());
  EXPECT_EQ(Game()->run().score(), Game()->finalScore());
  ASSERT_EQ(Script("expect text GameCanvas/PuzzleMatchWinPopup/Frame/scoreText 得分 " + FormatThousands(Game()->finalScore()) + "\n"
                   "expect text GameCanvas/hud/movesCard/movesText 0\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1"), 2);
}

TEST(Finale, EveryMoveLeftFiresALinePieceAndNoSpecialIsLeft) {
  Board board(8, 8);
  Rng rng(7);
  FillBoard(board, 5, rng);
  board.Set({2, 2}, {1, Special::Blast});
  std::vector<FinaleShot> shots = PlayFinale(board, 3, 5, rng);
  int made = 0;
  for (const FinaleShot& shot : shots) {
    made += shot.madeForMove;
    if (shot.madeForMove) {
      EXPECT_TRUE(shot.piece.special == Special::LineH || shot.piece.special == Special::LineV);
    }
    ASSERT_FALSE(shot.steps.empty());
    EXPECT_GT(shot.steps.front().step.score, 0);
  }
  EXPECT_EQ(made, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(board.Get({x, y}).special, Special::None) << x << "," << y;
  EXPECT_TRUE(FindMatches(board).empty());
}

}  // namespace
}  // namespace mg::test
