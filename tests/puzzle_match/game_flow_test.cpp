// The game scene with the lobby around it: the start popup's texts and stars, a won level and
// its popup (stars, next level, coins, the share reward once, the next game through the
// lobby), a lost level and its popup (moves for coins, retry for a life), and a level file
// that cannot be read.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "lobby/leave_question.h"
#include "lobby/start_game_popup.h"
#include "puzzle_match/lives.h"
#include "puzzle_match/result_popups.h"
#include "puzzle_match/match_board.h"
#include "puzzle_match/piece_art.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "puzzle_match/match_board_view.h"
#include "runtime/art/palette.h"
#include "puzzle_match/puzzle_match_sounds.h"
#include "runtime/audio/audio_system.h"
#include "runtime/log.h"
#include "runtime/ui/text.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

TEST_F(PuzzleMatchGameTest, TheStartPopupShowsTheLevelItsDescriptionAndItsStoredStars) {
  // The level number must agree in three places: the file name, next_level, which picks the level
  // the button opens, and the key of the stored stars.
  WriteLevel("3", kEasyLevel);
  PlayerPrefs::SetInt("next_level", 3);
  PlayerPrefs::SetInt("level_stars_3", 2);
  // The stars are indexed from zero: two stored stars light stars[0] and stars[1] and leave
  // stars[2] dark.
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\n"
                   "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 关卡 3\n"
                   "expect text Canvas/StartGamePopup/Frame/descriptionText 一步过关\n"
                   "expect active Canvas/StartGamePopup/Frame/stars[1]\n"
                   "expect inactive Canvas/StartGamePopup/Frame/stars[2]\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, TheChallengeStartPopupLightsEveryStarAndShowsTheBestScore) {
  // A limit of 180 seconds is what the counter shows as 03:00 once the round has opened.
  for (int n = 1; n <= 6; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 180})");
  PlayerPrefs::SetInt("timeLessModel_MaxScore", 4321);
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\n"
                   "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 挑战关卡\n"
                   "expect text Canvas/StartGamePopup/Frame/scoreText 最高分 4321\n"
                   "expect active Canvas/StartGamePopup/Frame/stars[2]\n"
                   "click playBtn\nframes 10\n"
                   "expect text GameCanvas/hud/levelText 挑战模式\n"
                   "expect text GameCanvas/hud/movesCard/movesText 03:00\n"),
            0)
      << scriptOutput;
  ASSERT_TRUE(Game()->challenge());
}

TEST_F(PuzzleMatchGameTest, AWonLevelStoresItsStarsOpensTheNextAndPaysCoins) {
  WriteLevel("1", kEasyLevel);
  WriteLevel("2", kEasyLevel);
  // The purse is emptied first, so the balance at the end is the reward alone.
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  // A failed ASSERT inside a fixture helper ends only that helper, not the test; the checks that
  // follow a helper call still run.
  EnterLevelMode();
  PlayOneMove();
  ASSERT_TRUE(Game()->over());
  EXPECT_EQ(PlayerPrefs::GetInt("next_level"), 2);
  // The star limits of this level are 1, 2 and 3 points, so the first match earns all three stars,
  // and 3 times 30 gives the 90 coins below.
  EXPECT_EQ(PlayerPrefs::GetInt("level_stars_1"), 3);
  // Thirty coins a star, as the win popup says.
  EXPECT_EQ(CoinsSystem::Instance().coins(), 90);
  ASSERT_EQ(Script("expect text GameCanvas/PuzzleMatchWinPopup/Frame/rewardText 奖励金币 +90\n"), 0) << scriptOutput;
  ASSERT_EQ(Script("expect active GameCanvas/PuzzleMatchWinPopup\n"
                   "expect active GameCanvas/PuzzleMatchWinPopup/Frame/stars[2]\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, ObstacleGoalsShowTheirCountersAndTheBoardShowsTheObstacles) {
  // Cells are written as column, then row, counted from zero, as the two board checks at the end
  // of the test confirm.
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 5, "goals": {"crates": true, "chains": true, "ingredients": 3},
    "stars": [100, 200, 300],
    "obstacles": [{"type": "crate", "layers": 2, "cells": [[0, 3], [1, 3]]}, {"type": "crate", "cells": [[5, 3]]},
                  {"type": "chain", "cells": [[2, 5], [3, 5]]}, {"type": "ingredient", "cells": [[2, 0]]}]})");
  EnterLevelMode();
  // Crates are counted by layers: two cells of two layers and one cell of a single layer make 5.
  // Chains count their two cells. Ingredients show the goal's 3, although only one lies on the
  // board at the start.
  ASSERT_EQ(Script("expect text goalTexts[0] 5\nexpect text goalTexts[1] 2\nexpect text goalTexts[2] 3\n"
                   "expect active GameCanvas/boardArea/grid/crates/crate\n"
                   "expect active GameCanvas/boardArea/grid/chains/chain\n"
                   "expect active GameCanvas/boardArea/grid/pieces/ingredient\n"),
            0)
      << scriptOutput;
  EXPECT_TRUE(Game()->board().Get({2, 0}).ingredient());
  EXPECT_TRUE(Game()->board().Chained({3, 5}));
}

TEST_F(PuzzleMatchGameTest, AfterAnIngredientLeavesTheBoardEveryPieceRestsOnItsCell) {
  // Clearing the three cells under the ingredient drops it to the bottom row and out; the
  // pieces above it fall twice in that step, three rows and then one more.
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 5, "goals": {"ingredients": 2},
    "stars": [100, 200, 300], "obstacles": [{"type": "ingredient", "cells": [[3, 4]]}]})");
  EnterLevelMode();
  // A copy: the step is worked out on it, and the game's own board stays as dealt. The view is
  // then given the step together with the copy, which holds the state after it.
  Board board = Game()->board();
  ClearPlan plan;
  // The ingredient stands in row 4 of column 3, and rows 5 to 7 below it are cleared. It falls
  // three rows to row 7 and leaves there, which opens one more gap for the pieces above.
  plan.cells = {{3, 5}, {3, 6}, {3, 7}};
  Rng rng(5);
  CascadeStep step = ApplyStep(board, plan, 1, 5, rng);
  // If the ingredient did not leave in this step, the second fall would not take place and the
  // rest would test nothing of it.
  ASSERT_EQ(step.ingredientsOut.size(), 1u);
  float done = Game()->boardView->AnimateStep(step, board);
  // AnimateStep returns its length in seconds. At 60 frames a second this runs it to the end, with
  // half a second to spare for pieces to settle.
  Frames(static_cast<int>(done * 60) + 30);
  float cell = Game()->boardView->cellSize();
  std::map<std::pair<int, int>, std::string> shown;
  for (Transform* t : GameObject::Find("GameCanvas/boardArea/grid/pieces")->transform()->children()) {
    Vec2 p = t->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    // Positions are measured from the middle of the eight by eight grid, so column 0 lies at -3.5
    // cells and column 7 at 3.5. A piece at 0.5 cells gives 0.5 + 3.5 = column 4. Rounding absorbs
    // small float errors.
    int x = static_cast<int>(std::lround(p.x / cell + 3.5f));
    // Rows count downwards while positions grow upwards, hence the subtraction: 3.5 cells up is
    // row 0.
    int y = static_cast<int>(std::lround(3.5f - p.y / cell));
    // emplace refuses a key that is already there, so a false second means that two pieces rest on
    // one cell.
    EXPECT_TRUE(shown.emplace(std::pair{x, y}, t->gameObject()->name).second) << "two pieces on " << x << "," << y;
  }
  // Looking up a cell where no piece was found adds an empty name, which fails the comparison.
  // Gaps are caught here as well as wrong pieces.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(shown[std::pair(x, y)], PieceObjectName(board.Get({x, y}))) << x << "," << y;
}

TEST_F(PuzzleMatchGameTest, EveryCellTileIsPaintedAtTheSizeItTakesOnScreen) {
  // One tile texel on each screen pixel: the window then samples the board's tiles without
  // filtering, and they look as sharp as they were painted.
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  const auto& tiles = GameObject::Find("GameCanvas/boardArea/grid/tiles")->transform()->children();
  // One tile for each cell of the eight by eight board; the count also keeps the loop from passing
  // on an empty list.
  ASSERT_EQ(tiles.size(), 64u);
  for (Transform* t : tiles) {
    // Corners 0 and 2 lie diagonally opposite, so their differences give both the width and the
    // height; fabs makes the result independent of which of them comes first.
    const std::array<Vec3, 4> corners = t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
    const Vec2 onScreen{std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
    const Sprite sprite = t->gameObject()->GetComponent<UiImage>()->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite.pixelSize().x, onScreen.x) << sprite.name();
    EXPECT_FLOAT_EQ(sprite.pixelSize().y, onScreen.y) << sprite.name();
  }
}

TEST_F(PuzzleMatchGameTest, EveryPieceIsPaintedAtTheSizeItTakesOnScreen) {
  // As the tiles: a piece sampled one texel per pixel is drawn without filtering, also after a
  // swap has moved pieces and new ones have fallen in.
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  // The children are looked up anew on each call, because a move removes pieces and adds others.
  // An ASSERT that fails in here returns from the lambda only, which is also why it must return
  // void.
  auto expectOneToOne = [] {
    const auto& pieces = GameObject::Find("GameCanvas/boardArea/grid/pieces")->transform()->children();
    ASSERT_EQ(pieces.size(), 64u);
    for (Transform* t : pieces) {
      const std::array<Vec3, 4> corners = t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
      const Vec2 onScreen{std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
      const Sprite sprite = t->gameObject()->GetComponent<UiImage>()->sprite;
      ASSERT_TRUE(sprite);
      // A small tolerance in place of the exact check used for the tiles: the corners of pieces
      // that have moved may carry rounding errors.
      EXPECT_NEAR(sprite.pixelSize().x, onScreen.x, 1e-3f) << sprite.name();
      EXPECT_NEAR(sprite.pixelSize().y, onScreen.y, 1e-3f) << sprite.name();
      // Being equal to the screen size is not enough, as both could be the same fraction. The
      // painted width must also be a whole number of pixels.
      EXPECT_EQ(sprite.pixelSize().x, std::round(sprite.pixelSize().x)) << sprite.name();
    }
  };
  expectOneToOne();
  // Leaves the board at rest, so the second check sees swapped and newly fallen pieces at their
  // final size and not in the middle of an animation.
  PlayOneMove();
  expectOneToOne();
}

TEST_F(PuzzleMatchGameTest, NextOnTheWinPopupReopensTheStartPopupOfTheNextLevelThroughTheLobby) {
  WriteLevel("1", kEasyLevel);
  // The second file decides where the button leads: without a next level it goes to the map, as
  // the following test shows.
  WriteLevel("2", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click nextBtn\nframes 8\n"
                   "expect active Canvas/StartGamePopup\n"
                   "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 关卡 2\n"),
            0)
      << scriptOutput;
  // The request to open the next level must be used up by the lobby. Left set, it would still
  // stand on a later visit to the lobby.
  EXPECT_FALSE(GameData::isOpenNext);
  EXPECT_EQ(GameData::gameModel, GameModel::levelModel);
}

TEST_F(PuzzleMatchGameTest, NextAfterTheLastLevelGoesBackToTheMap) {
  // Only level 1 has a file, so winning it leaves no next level to open. The map still shows the
  // button of level 2, at index 1.
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click nextBtn\nframes 8\nexpect active LevelCanvas/viewport/content/levelBtns[1]\n"), 0) << scriptOutput;
  EXPECT_FALSE(GameData::isOpenNext);
}

TEST_F(PuzzleMatchGameTest, TheStartPopupClampsABadStoredStarCountAndLogsIt) {
  WriteLevel("1", kEasyLevel);
  // Nine is beyond the three stars the popup has. Lighting stars[2] shows that the count was
  // brought down to three and not thrown away.
  PlayerPrefs::SetInt("level_stars_1", 9);
  // Must exist before the popup opens, since the error is logged while the stars are being set.
  LogCapture log;
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\nexpect active Canvas/StartGamePopup/Frame/stars[2]\n"), 0) << scriptOutput;
  EXPECT_TRUE(log.ContainsError("level_stars_1 holds 9"));
}

TEST_F(PuzzleMatchGameTest, TheShareRewardIsPaidOnceAndTheShareButtonHides) {
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchWinPopup/Frame/shareBtn\nframes 2\n"), 0) << scriptOutput;
  // The scripted host only keeps the callbacks of the share request, and the test decides the
  // answer. Both the request and its success callback must be there before the callback is called.
  ASSERT_TRUE(host->videoShare && host->videoShare->shared);
  // Read after the win has paid its stars, so the difference below is the share reward alone.
  int coins = CoinsSystem::Instance().coins();
  // Success is reported twice on purpose: the reward must be tied to the first report and not to
  // each call.
  host->videoShare->shared();
  host->videoShare->shared();
  Frames(5);
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins + kShareReward);
  ASSERT_EQ(Script("expect inactive GameCanvas/PuzzleMatchWinPopup/Frame/shareBtn\n"
                   "expect text GameCanvas/AlertPopup/Frame/bodyText 分享成功，奖励已发放。\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, ACancelledShareShowsTheHostsTextAndPaysNothing) {
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchWinPopup/Frame/shareBtn\nframes 2\n"), 0) << scriptOutput;
  int coins = CoinsSystem::Instance().coins();
  // The other answer of the same request: the alert shows the cancel text, no coins move, and the
  // button stays so that the player can share after all.
  host->videoShare->cancelled();
  Frames(5);
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins);
  ASSERT_EQ(Script("expect text GameCanvas/AlertPopup/Frame/bodyText 取消分享，本次未获得奖励。\n"
                   "expect active GameCanvas/PuzzleMatchWinPopup/Frame/shareBtn\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, FiveMoreMovesCostCoinsAndTheGameGoesOn) {
  WriteLevel("1", kHopelessLevel);
  // Bought before the balance is read, so the price can be paid whatever the player started with,
  // and the purchase itself does not enter the difference checked at the end.
  CoinsSystem::Instance().BuyCoins(kExtraMovesPrice);
  int coins = CoinsSystem::Instance().coins();
  EnterLevelMode();
  PlayOneMove();
  ASSERT_TRUE(Game()->over());
  // The single move of the level is spent, so the 5 on the counter are the bought moves alone. The
  // frames let the popup close and the game resume.
  ASSERT_EQ(Script("expect active GameCanvas/PuzzleMatchLosePopup\n"
                   "click GameCanvas/PuzzleMatchLosePopup/Frame/buyMovesBtn\nframes 40\n"
                   "expect text GameCanvas/hud/movesCard/movesText 5\n"),
            0)
      << scriptOutput;
  EXPECT_FALSE(Game()->over());
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins - kExtraMovesPrice);
}

TEST_F(PuzzleMatchGameTest, MovesCannotBeBoughtWithoutTheCoins) {
  WriteLevel("1", kHopelessLevel);
  // With an empty purse the price cannot be met, and the balance must be exactly 0 afterwards, not
  // negative.
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchLosePopup/Frame/buyMovesBtn\nframes 2\n"
                   "expect text GameCanvas/PuzzleMatchLosePopup/Frame/messageText 金币不足\n"),
            0)
      << scriptOutput;
  // A refused purchase must leave the level lost, with the popup still there to show its message.
  EXPECT_TRUE(Game()->over());
  EXPECT_EQ(CoinsSystem::Instance().coins(), 0);
}

TEST_F(PuzzleMatchGameTest, ARetryAfterALossCostsOneLifeAndStartsTheLevelAgain) {
  WriteLevel("1", kHopelessLevel);
  // Read before the level starts, because its first move already takes a life.
  int lives = Lives::Refresh();
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchLosePopup/Frame/retryBtn\nframes 10\n"
                   "expect text GameCanvas/hud/movesCard/movesText 1\n"),
            0)
      << scriptOutput;
  // The whole way from the first move through the loss to the retry costs one life. A retry that
  // took another on top of the one the first move took would end at lives - 2.
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives - 1);
  EXPECT_FALSE(Game()->over());
}

TEST_F(PuzzleMatchGameTest, GivingUpALostLevelCostsOneLifeAndGoesToTheMap) {
  WriteLevel("1", kHopelessLevel);
  int lives = Lives::Refresh();
  EnterLevelMode();
  PlayOneMove();
  // Closing the popup counts as giving up and leads to the map. The counter there and the stored
  // number must both show the one life lost with the first move, and no second one.
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchLosePopup/Frame/closeBtn\nframes 10\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[0]\n"
                   "expect text LevelCanvas/topBar/livesTextPill/livesText " + std::to_string(lives - 1) + "\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives - 1);
}

TEST_F(PuzzleMatchGameTest, AMalformedLevelFileIsAnsweredWithTheAlertAndChangesNothing) {
  // The file exists and is valid JSON, but moves holds a string where a number belongs.
  WriteLevel("1", R"({"moves": "many"})");
  int lives = PlayerPrefs::GetInt("num_lives");
  int coins = CoinsSystem::Instance().coins();
  // The popup in the lobby still opens and lets the player go on; the alert comes up in the game
  // scene, and confirming it leads back to the lobby.
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\nclick playBtn\nframes 10\n"
                   "expect text GameCanvas/AlertPopup/Frame/bodyText 不存在此关卡，请稍后重试。\n"
                   "click GameCanvas/AlertPopup/Frame/sureBtn\nframes 10\n"
                   "expect active levelModelBtn\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives);
  EXPECT_EQ(CoinsSystem::Instance().coins(), coins);
  // Asks for the key and not its value, so that even a stored count of zero would be noticed.
  EXPECT_FALSE(PlayerPrefs::HasKey("level_stars_1"));
}

TEST_F(PuzzleMatchGameTest, ALevelOnTheMapOpensTheStartPopupAndALockedOneSaysWhy) {
  WriteLevel("1", kEasyLevel);
  // Buttons are indexed from zero: levelBtns[4] is level 5, still locked for a player who has won
  // nothing. The 30 frames after the alert let it go away before the next button is clicked.
  ASSERT_EQ(Script("scene LevelScene\nframes 3\n"
                   "click LevelCanvas/viewport/content/levelBtns[4]\nframes 3\n"
                   "expect text LevelCanvas/AlertPopup/Frame/bodyText 请先通过前面的关卡。\n"
                   "click LevelCanvas/AlertPopup/Frame/sureBtn\nframes 30\n"
                   "click LevelCanvas/viewport/content/levelBtns[0]\nframes 3\n"
                   "expect text LevelCanvas/StartGamePopup/Frame/TitleBand/Title 关卡 1\n"
                   "click playBtn\nframes 10\n"
                   "expect text GameCanvas/hud/levelText 第 1 关\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, AChallengeEndsWhenItsClockRunsOutKeepsTheBestScoreAndOffersAnotherRound) {
  for (int n = 1; n <= 6; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 20})");
  // A low record that the round must beat. Were the score not above 5, the check on the stored
  // record could not tell a new record from the old one.
  PlayerPrefs::SetInt("timeLessModel_MaxScore", 5);
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n"), 0) << scriptOutput;
  PlayOneMove();
  // Taken once the move has played out. Nothing more is swapped, so it is also the score when the
  // clock runs out.
  int score = Game()->run().score();
  ASSERT_GT(score, 5);
  // Twenty-five seconds outlast the limit of 20, even had the move taken no time. The next button
  // then opens the challenge's own start popup and not that of a level.
  ASSERT_EQ(Script("wait 25\n"
                   "expect active GameCanvas/PuzzleMatchWinPopup\n"
                   "expect text GameCanvas/PuzzleMatchWinPopup/Frame/titleText 挑战结束\n"
                   "expect pref timeLessModel_MaxScore " + std::to_string(score) + "\n"
                   "click nextBtn\nframes 8\n"
                   "expect text Canvas/StartGamePopup/Frame/TitleBand/Title 挑战关卡\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, ASwapThatMatchesNothingSwingsBackAndCostsNoMove) {
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  // A reference to the live board, which changes as the game plays.
  const Board& board = Game()->board();
  std::optional<std::pair<Cell, Cell>> still;
  // Both loops stop at the first swap that swings back. Trying each cell with its right neighbour
  // is enough, as one such pair will do.
  for (int y = 0; y < board.height() && !still; ++y)
    for (int x = 0; x + 1 < board.width() && !still; ++x) {
      // TrySwap plays on the board it is given, so each pair is tried on a fresh copy.
      Board trial = board;
      if (TrySwap(trial, {x, y}, {x + 1, y}).kind == SwapKind::SwungBack) still = std::pair{Cell{x, y}, Cell{x + 1, y}};
    }
  ASSERT_TRUE(still);
  // Copied before the swap is requested: through the reference the comparison at the end would
  // hold the board against itself.
  Board before = board;
  // RequestSwap accepts a swap that matches nothing as well; it is played forth and back, and the
  // 60 frames give it time for both.
  ASSERT_TRUE(Game()->RequestSwap(still->first, still->second));
  Frames(60);
  EXPECT_FALSE(Game()->busy());
  EXPECT_EQ(Game()->run().movesLeft(), 5);
  EXPECT_EQ(Game()->board().Get(still->first), before.Get(still->first));
}

TEST_F(PuzzleMatchGameTest, AHintGlowsOnAPlayableSwapAfterTheIdleDelay) {
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  // Three seconds without a move must show nothing and six must show the glow, so the idle delay
  // may be tuned between these two without changing the test.
  ASSERT_EQ(Script("wait 3\nexpect inactive GameCanvas/boardArea/grid/tiles/hint[0]\n"), 0) << scriptOutput;
  // Two glows, one for each cell of the swap.
  ASSERT_EQ(Script("wait 3\nexpect active GameCanvas/boardArea/grid/tiles/hint[0]\n"
                   "expect active GameCanvas/boardArea/grid/tiles/hint[1]\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, TheMapCountsDownToTheNextLifeAndGivesItWhenTheTimeComes) {
  // A fixed clock comes first, since the refill time stored below is worked out from Lives::Now.
  engine.clock().SetFixed(*LocalDateTime::ParseDate("2026-03-07"));
  PlayerPrefs::SetInt("num_lives", 3);
  // The refill began 600 seconds ago. Of the 1,800 seconds a life takes, 1,200 are left, which the
  // map shows as 20:00. Waiting exactly those gives the fourth life and starts the next 30:00.
  PlayerPrefs::SetString("lives_refill_time", std::to_string(Lives::Now() - 600));
  ASSERT_EQ(Script("scene LevelScene\nframes 3\n"
                   "expect text LevelCanvas/topBar/livesTextPill/livesText 3\n"
                   "expect text LevelCanvas/topBar/livesTimerText 20:00\n"
                   "wait 1200\n"
                   "expect text LevelCanvas/topBar/livesTextPill/livesText 4\n"
                   "expect text LevelCanvas/topBar/livesTimerText 30:00\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, TheMapScrollsToLaterLevelsAndShowsOnlyTheLevelsInView) {
  // Buttons out of view are switched off, not merely cut off by the viewport, so the test asks for
  // active and inactive. One drag covers 550 units; the second makes sure that button 12 comes in
  // and button 0 goes out.
  ASSERT_EQ(Script("scene LevelScene\nframes 3\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[0]\n"
                   "expect inactive LevelCanvas/viewport/content/levelBtns[12]\n"
                   "drag 270 300 270 850 0.5\nframes 3\n"
                   "drag 270 300 270 850 0.5\nframes 3\n"
                   "expect inactive LevelCanvas/viewport/content/levelBtns[0]\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[12]\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, LeavingALevelAfterAMoveAsksFirstAndCostsOnlyTheLifeItsFirstMoveTook) {
  // The goal is out of reach and there are 30 moves, so the level is still under way after the
  // move and leaving it has to ask.
  WriteLevel("1", kLongLevel);
  int lives = Lives::Refresh();
  EnterLevelMode();
  PlayOneMove();
  // The life went with the first move. From here on the expected number stays the same, whether
  // the player stays or leaves.
  lives -= 1;
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\n"
                   "expect active GameCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn\n"
                   "click GameCanvas/PuzzleMatchQuitPopup/Frame/stayBtn\nframes 20\n"),
            0)
      << scriptOutput;
  ASSERT_NE(Game(), nullptr);
  // The question must be gone after staying, or the next press of the back button would meet an
  // open popup.
  EXPECT_EQ(Game()->popupCount(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives);
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\n"
                   "click GameCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn\nframes 10\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[0]\n"),
            0)
      << scriptOutput;
  // Confirming takes no second life for the same attempt.
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives);
}

TEST_F(PuzzleMatchGameTest, LeavingALevelBeforeTheFirstMoveAsksNothingAndCostsNothing) {
  WriteLevel("1", kLongLevel);
  int lives = Lives::Refresh();
  EnterLevelMode();
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[0]\n"),
            0)
      << scriptOutput;
  // No move was made, so no life has been taken yet and there is nothing to ask about.
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives);
}

TEST_F(PuzzleMatchGameTest, TheLevelMapTileOfTheLobbyShowsItsOwnPicture) {
  ASSERT_EQ(Script("frames 3\nexpect active levelMapBtn\n"), 0) << scriptOutput;
  GameObject* icon = GameObject::Find("Canvas/gameGrid/levelMapBtn/Icon");
  ASSERT_NE(icon, nullptr);
  auto* image = icon->GetComponent<UiImage>();
  ASSERT_NE(image, nullptr);
  // Compared by sprite name with the picture the art code gives for this tile, so a tile showing
  // another picture fails.
  EXPECT_EQ(image->sprite.name(), art::LobbyIcon().name());
}

TEST_F(PuzzleMatchGameTest, TheMovesCounterTurnsRedForTheLastThreeMoves) {
  // Four moves start just above the threshold, so a single move crosses it and both colours can be
  // seen in one test.
  WriteLevel("1", R"({"description": "", "moves": 4, "colors": 5, "goals": {"score": 999999}, "stars": [999999, 1999999, 2999999]})");
  EnterLevelMode();
  auto* moves = GameObject::Find("GameCanvas/hud/movesCard/movesText")->GetComponent<Text>();
  EXPECT_NE(moves->color, palette::kDangerDeep);
  PlayOneMove();
  // Makes sure the colour is judged at three moves; at another count the check below would say
  // nothing about the limit.
  ASSERT_EQ(moves->text, "3");
  EXPECT_EQ(moves->color, palette::kDangerDeep);
}

TEST_F(PuzzleMatchGameTest, MeltingIceIsHeard) {
  // The layout is the same in each cell, so it makes no difference where the match found by the
  // hint lies.
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 5, "goals": {"ice": true}, "stars": [999999, 1999999, 2999999],
                      "layout": ["11111111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111"]})");
  EnterLevelMode();
  auto* audio = engine.GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  // Marks the point before the move, so that sounds played while the scene was opening do not
  // count.
  uint64_t before = audio->playCount();
  PlayOneMove();
  EXPECT_TRUE(audio->PlayedSince(sounds::kIce, before));
}

// A line clearer's streak once ran twice the board's length, over the HUD around it.
TEST_F(PuzzleMatchGameTest, ALineClearersStreakStaysOnTheBoard) {
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  // A step made by hand that holds nothing but two fired pieces, one along a row and one along a
  // column. Both stand off the middle: a streak as long as the board but centred on column 1 would
  // stick out 2.5 cells on the left.
  CascadeStep step;
  step.fired = {{Cell{1, 2}, Special::LineH}, {Cell{6, 5}, Special::LineV}};
  Game()->boardView->AnimateStep(step, Game()->board());
  Frames(1);
  Rect board = GameObject::Find("GameCanvas/boardArea/grid")->GetComponent<RectTransform>()->WorldRect();
  int streaks = 0;
  for (Transform* t : GameObject::Find("GameCanvas/boardArea/grid/effects")->transform()->children()) {
    // Other effects may share this parent; only the objects named flash are streaks.
    if (t->gameObject()->name != "flash") continue;
    ++streaks;
    Rect r = t->gameObject()->GetComponent<RectTransform>()->WorldRect();
    // Half a unit of slack for rounding; a streak reaching past the edge by a cell or part of one
    // still fails.
    EXPECT_GE(r.x, board.x - 0.5f);
    EXPECT_GE(r.y, board.y - 0.5f);
    EXPECT_LE(r.x + r.width, board.x + board.width + 0.5f);
    EXPECT_LE(r.y + r.height, board.y + board.height + 0.5f);
  }
  // Without the count the loop would also pass if no streak had been drawn.
  EXPECT_EQ(streaks, 2);
}

// Back pressed while a move played out left without the question, and a life, for free.
TEST_F(PuzzleMatchGameTest, TheBackButtonWaitsWhileAMoveIsPlayedOut) {
  WriteLevel("1", kLongLevel);
  int lives = Lives::Refresh();
  EnterLevelMode();
  auto hint = FindHint(Game()->board());
  ASSERT_TRUE(hint);
  ASSERT_TRUE(Game()->RequestSwap(hint->first, hint->second));
  // Calls the handler straight after the swap is accepted, while the game is busy. The press must
  // be dropped: the scene stays and no question opens.
  Game()->OnBackButtonPressed();
  Frames(2);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->popupCount(), 0);
  for (int i = 0; i < 1200 && Game()->busy(); ++i) Frames(1);
  // The same button works again once the board is still, so the earlier press has not blocked it.
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\n"
                   "expect active GameCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn\n"),
            0)
      << scriptOutput;
  // One life for the move that was played; neither press of the back button adds to that.
  EXPECT_EQ(PlayerPrefs::GetInt("num_lives"), lives - 1);
}

// The challenge's way home: at once before the first match, then the shared question, which
// holds the clock; staying plays on, confirming goes to the lobby.
TEST_F(PuzzleMatchGameTest, TheChallengeAsksBeforeLeavingARoundUnderWay) {
  for (int n = 1; n <= 6; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 180})");
  const std::string enter = "click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n";
  // No match has been made yet, so the back button leads to the lobby without a question.
  ASSERT_EQ(Script(enter + "click GameCanvas/hud/backBtn\nframes 10\n"), 0) << scriptOutput;
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");

  // Enters a second round from the lobby, as the first was left.
  ASSERT_EQ(Script(enter), 0) << scriptOutput;
  ASSERT_TRUE(Game() && Game()->challenge());
  PlayOneMove();
  // The question is asked for a round that has something to lose, so the move must have scored
  // before the button is pressed.
  ASSERT_GT(Game()->run().score(), 0);
  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\n"
                   "expect text GameCanvas/ConfirmPopup/Frame/bodyText " + std::string(kRunLostText) + "\n"),
            0)
      << scriptOutput;
  // Read while the question is open; the counter must still show this text after five more
  // seconds.
  const std::string clock = GameObject::Find("GameCanvas/hud/movesCard/movesText")->GetComponent<Text>()->text;
  ASSERT_EQ(Script("wait 5\nexpect text GameCanvas/hud/movesCard/movesText " + clock + "\n"
                   "click GameCanvas/ConfirmPopup/Frame/cancelBtn\nframes 30\n"),
            0)
      << scriptOutput;
  ASSERT_NE(Game(), nullptr);
  // Staying closes the question and leaves the round running, so the button can ask a second time
  // below.
  EXPECT_EQ(Game()->popupCount(), 0);
  EXPECT_FALSE(Game()->over());

  ASSERT_EQ(Script("click GameCanvas/hud/backBtn\nframes 10\nclick GameCanvas/ConfirmPopup/Frame/confirmBtn\nframes 10\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
}

}  // namespace
}  // namespace mg::test
