// Boosters: the stored counts and their bad values, buying for coins or a video (nothing for a
// failed video, no video button without a host), the start popup's choice taken into the
// level, and the tools inside it (hammer, free swap, shuffle), none costing a move.
#include <gtest/gtest.h>

#include "puzzle_match/booster_popups.h"
#include "puzzle_match/boosters.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

// Base of the booster tests: the purse starts empty, and the helpers wait for the board to come to
// rest and count special pieces on it.
class BoosterTest : public PuzzleMatchGameTest {
 protected:
  void SetUp() override {
    PuzzleMatchGameTest::SetUp();
    // Spends the whole balance, whatever it was, so the tests can check exact sums: 150 coins
    // bought less a price of 100 must read 50.
    CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  }
  void WaitStill() {
    // The limit of 1200 frames keeps a board that stays busy from hanging the run; the
    // expectations after the call then fail instead. The loop also ends if the game goes away.
    for (int i = 0; i < 1200 && Game() && Game()->busy(); ++i) Frames(1);
  }
  // Adds each comparison as 0 or 1 over the whole board. It needs a running game, since Game() is
  // not checked for null here.
  int Count(Special special) {
    int n = 0;
    for (int y = 0; y < Game()->board().height(); ++y)
      for (int x = 0; x < Game()->board().width(); ++x) n += Game()->board().Get({x, y}).special == special;
    return n;
  }
};

struct BadCount {
  const char* name;
  const char* setpref;  // the stored value as a script would store it
};

class BadStoredCountTest : public BoosterTest, public ::testing::WithParamInterface<BadCount> {};

TEST_P(BadStoredCountTest, ReadsAsNoneAndIsReportedOnce) {
  // The bad value goes in through the script's setpref, and the assertion stops the test if the
  // script itself fails, as the reads below would then prove nothing.
  ASSERT_EQ(Script(std::string("setpref booster_hammer ") + GetParam().setpref + "\n"), 0) << scriptOutput;
  LogCapture log;
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 0);
  // The second read is deliberate: it must again give 0 but add no second log entry, which the
  // count of reports below checks.
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 0);
  int reports = 0;
  // Matches the quoted key and the word after it rather than the whole message, so the same check
  // serves the negative, the text and the too large value.
  for (const LogEntry& e : log.entries()) reports += e.text.find("\"booster_hammer\" holds") != std::string::npos;
  EXPECT_EQ(reports, 1);
  // The other boosters are untouched.
  EXPECT_EQ(Boosters::Owned(Booster::Shuffle), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, BadStoredCountTest,
                         ::testing::Values(BadCount{"Negative", "-3"}, BadCount{"Text", "lots"}, BadCount{"TooMany", "5000000"}),
                         [](const ::testing::TestParamInfo<BadCount>& p) { return std::string(p.param.name); });

TEST_F(BoosterTest, TheShopSellsForTheTablePriceAndRefusesWhenCoinsAreShort) {
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  CoinsSystem::Instance().BuyCoins(150);
  // With none owned, a tool button opens the shop. The hammer takes 100 of the 150 coins and its
  // badge shows 1; the 50 left do not pay for the shuffle, so both clicks on its coin button are
  // refused and the count and balance below stay at 0 and 50.
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[0]\nframes 30\n"
                   "expect text GameCanvas/PuzzleMatchBoosterShop/Frame/coinBtn/Text 购买  100\n"
                   "click GameCanvas/PuzzleMatchBoosterShop/Frame/coinBtn\nframes 40\n"
                   "expect text GameCanvas/toolBar/toolBtns[0]/Badge/count 1\n"
                   "click GameCanvas/toolBar/toolBtns[2]\nframes 30\n"
                   "click GameCanvas/PuzzleMatchBoosterShop/Frame/coinBtn\nframes 5\n"
                   "click GameCanvas/PuzzleMatchBoosterShop/Frame/coinBtn\nframes 5\n"
                   "expect text GameCanvas/PuzzleMatchBoosterShop/Frame/messageText 金币不足\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 1);
  EXPECT_EQ(Boosters::Owned(Booster::Shuffle), 0);
  EXPECT_EQ(CoinsSystem::Instance().coins(), 50);
}

TEST_F(BoosterTest, AVideoWatchedToItsEndGivesOneAndAFailedOneGivesNothing) {
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[1]\nframes 30\n"
                   "click GameCanvas/PuzzleMatchBoosterShop/Frame/videoBtn\nframes 2\n"),
            0)
      << scriptOutput;
  // The click must have made the host start a video. The test then plays the host's part and ends
  // it by calling closed: false for one not watched to the end, true for a full one.
  ASSERT_TRUE(host->video);
  host->video->closed(false);
  Frames(5);
  EXPECT_EQ(Boosters::Owned(Booster::FreeSwap), 0);
  // The shop has to stay open after the failed video, because the same popup shows the message and
  // its video button is clicked again for a second try.
  ASSERT_EQ(Script("expect text GameCanvas/PuzzleMatchBoosterShop/Frame/messageText 视频未看完，未获得道具\n"
                   "click GameCanvas/PuzzleMatchBoosterShop/Frame/videoBtn\nframes 2\n"),
            0)
      << scriptOutput;
  host->video->closed(true);
  Frames(40);
  EXPECT_EQ(Boosters::Owned(Booster::FreeSwap), 1);
  // The purse was empty from the start, so the free swap was paid for by the video alone. The 40
  // frames before give the shop time to close, hence no popup is left.
  EXPECT_EQ(CoinsSystem::Instance().coins(), 0);
  EXPECT_EQ(Game()->popupCount(), 0);
}

// Where no video can be shown the shop sells for coins only: its card closes up under the coin
// button (no empty row) and its close button is the way back.
struct NoVideoHost {
  const char* name;
  bool host;  // a host that shows no videos, or none at all
};

class BoosterShopWithoutVideos : public BoosterTest, public ::testing::WithParamInterface<NoVideoHost> {};

TEST_P(BoosterShopWithoutVideos, OffersCoinsOnlyAndClosesUp) {
  // Covers both ways of having no video: a host that answers that it shows none, and no host
  // service at all. This is set before the shop is opened, so the popup meets it when it appears.
  if (GetParam().host)
    host->videos = false;
  else
    ADSDK::Ins->SetHostService(nullptr);
  WriteLevel("1", kLongLevel);
  EnterLevelMode();
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[1]\nframes 30\n"
                   "expect active GameCanvas/PuzzleMatchBoosterShop/Frame/coinBtn\n"
                   "expect inactive GameCanvas/PuzzleMatchBoosterShop/Frame/videoBtn\n"),
            0)
      << scriptOutput;
  GameObject* frame = GameObject::Find("GameCanvas/PuzzleMatchBoosterShop/Frame");
  ASSERT_NE(frame, nullptr);
  // The card loses the 145 units of the video row from its 980, which leaves 835.
  EXPECT_FLOAT_EQ(static_cast<RectTransform*>(frame->transform())->sizeDelta().y, 980 - 145);
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchBoosterShop/Frame/closeBtn\nframes 40\n"), 0) << scriptOutput;
  EXPECT_EQ(Game()->popupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hosts, BoosterShopWithoutVideos,
                         ::testing::Values(NoVideoHost{"NoHost", false}, NoVideoHost{"HostWithoutVideos", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BoosterTest, BoostersChosenOnTheStartPopupAreTakenIntoTheLevel) {
  WriteLevel("1", kLongLevel);
  // One of each is stored, so a count of 0 at the end shows that starting the level took exactly
  // the chosen ones.
  for (Booster b : kPreLevelBoosters) Boosters::Add(b, 1);
  // A click on a booster switches its choice. The third button is clicked three times, on, off and
  // on again, and so ends chosen. The level's 30 moves become 33 through the extra moves.
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[0]\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[1]\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[2]\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[2]\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[2]\n"
                   "click playBtn\nframes 10\n"
                   "expect text GameCanvas/hud/movesCard/movesText 33\n"),
            0)
      << scriptOutput;
  // The line piece may lie either way, so the two directions are added and must give one together.
  EXPECT_EQ(Count(Special::LineH) + Count(Special::LineV), 1);
  EXPECT_EQ(Count(Special::ColorBomb), 1);
  // The special pieces must be put on the board without leaving a ready match that would go off
  // before the player's first move.
  EXPECT_TRUE(FindMatches(Game()->board()).empty());
  for (Booster b : kPreLevelBoosters) EXPECT_EQ(Boosters::Owned(b), 0);
}

TEST_F(BoosterTest, ABoosterChosenAndThenLeftOnTheStartPopupIsKept) {
  WriteLevel("1", kLongLevel);
  Boosters::Add(Booster::ExtraMoves, 1);
  // Closing the popup drops the choice: when it is opened again and played, the level has its
  // plain 30 moves and the booster is still in store. Choosing alone must not spend it.
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\n"
                   "click Canvas/StartGamePopup/Frame/extras/boosterBar/boosterBtns[0]\n"
                   "click Canvas/StartGamePopup/Frame/closeBtn\nframes 30\n"
                   "click levelModelBtn\nframes 5\nclick playBtn\nframes 10\n"
                   "expect text GameCanvas/hud/movesCard/movesText 30\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(Boosters::Owned(Booster::ExtraMoves), 1);
}

TEST_F(BoosterTest, TheHammerClearsOnePieceAndCostsNoMove) {
  WriteLevel("1", kLongLevel);
  Boosters::Add(Booster::Hammer, 1);
  EnterLevelMode();
  // With a hammer owned, the same button arms the tool instead of opening the shop.
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[0]\nframes 2\n"), 0) << scriptOutput;
  ASSERT_EQ(Game()->armedTool(), Booster::Hammer);
  ASSERT_TRUE(Game()->UseHammer({3, 7}));
  WaitStill();
  EXPECT_EQ(Game()->run().movesLeft(), 30);
  // A lower bound, since pieces falling in after the hit can match by themselves and add to the
  // score.
  EXPECT_GE(Game()->run().score(), kPointsPerPiece);
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 0);
  EXPECT_FALSE(Game()->armedTool());
  EXPECT_TRUE(HasMove(Game()->board()));
}

TEST_F(BoosterTest, TheHammerOnNothingCostsNothing) {
  // The # in the first row makes cell (0, 0) a hole, the first target below; the second, (20, 20),
  // lies outside the 8 by 8 board.
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 5, "goals": {"score": 999999}, "stars": [999999, 1999999, 2999999],
                      "layout": ["#.......", "........", "........", "........", "........", "........", "........", "........"]})");
  Boosters::Add(Booster::Hammer, 1);
  EnterLevelMode();
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[0]\nframes 2\n"), 0) << scriptOutput;
  EXPECT_FALSE(Game()->UseHammer({0, 0}));
  EXPECT_FALSE(Game()->UseHammer({20, 20}));
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 1);
  // A refused hit must not set the board going either.
  EXPECT_FALSE(Game()->busy());
}

TEST_F(BoosterTest, TheHammerBreaksOneLayerOfACrateAndLeavesAnIngredientAlone) {
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 5, "goals": {"crates": true, "ingredients": 1},
                      "obstacles": [{"type": "crate", "layers": 2, "cells": [[3, 4]]},
                                    {"type": "ingredient", "cells": [[6, 0]]}]})");
  // Two hammers tell the outcomes apart: the count stays 2 after the refused ingredient and drops
  // to 1 after the crate.
  Boosters::Add(Booster::Hammer, 2);
  EnterLevelMode();
  ASSERT_EQ(Game()->board().Crate({3, 4}), 2);
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[0]\nframes 2\n"), 0) << scriptOutput;
  EXPECT_FALSE(Game()->UseHammer({6, 0}));
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 2);
  // No second click on the button comes before this, so the refusal above must have left the
  // hammer ready for use.
  ASSERT_TRUE(Game()->UseHammer({3, 4}));
  WaitStill();
  EXPECT_EQ(Game()->board().Crate({3, 4}), 1);
  EXPECT_EQ(Game()->run().movesLeft(), 30);
  EXPECT_EQ(Boosters::Owned(Booster::Hammer), 1);
}

TEST_F(BoosterTest, TheFreeSwapExchangesNeighboursThatMatchNothingAndCostsNoMove) {
  WriteLevel("1", kLongLevel);
  Boosters::Add(Booster::FreeSwap, 1);
  EnterLevelMode();
  const Board& board = Game()->board();
  // The first pair of side neighbours, scanned row by row, that an ordinary swap would send back.
  // Their colours must differ, or the exchange could not be seen afterwards.
  std::optional<std::pair<Cell, Cell>> still;
  for (int y = 0; y < board.height() && !still; ++y)
    for (int x = 0; x + 1 < board.width() && !still; ++x) {
      // The swap is tried on a copy, so the search leaves the running game's board as it is.
      Board trial = board;
      if (board.Get({x, y}).color != board.Get({x + 1, y}).color && TrySwap(trial, {x, y}, {x + 1, y}).kind == SwapKind::SwungBack)
        still = std::pair{Cell{x, y}, Cell{x + 1, y}};
    }
  ASSERT_TRUE(still);
  // Copied before the swap, because board refers to the live board and would show the exchanged
  // pieces afterwards.
  Piece a = board.Get(still->first), b = board.Get(still->second);
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[1]\nframes 2\n"), 0) << scriptOutput;
  ASSERT_TRUE(Game()->UseFreeSwap(still->first, still->second));
  WaitStill();
  // The pieces are expected crosswise. As the swap matches nothing, nothing is cleared and both
  // stay where they were put.
  EXPECT_EQ(Game()->board().Get(still->first), b);
  EXPECT_EQ(Game()->board().Get(still->second), a);
  EXPECT_EQ(Game()->run().movesLeft(), 30);
  EXPECT_EQ(Boosters::Owned(Booster::FreeSwap), 0);
}

TEST_F(BoosterTest, TheShuffleLeavesAMoveAndCostsNoMove) {
  WriteLevel("1", kLongLevel);
  Boosters::Add(Booster::Shuffle, 1);
  EnterLevelMode();
  // A copy, not a reference: the shuffle changes the live board, and a reference would compare it
  // with itself.
  Board before = Game()->board();
  // The shuffle needs no target cell, so the click alone sets it off; 60 frames must be enough for
  // it to finish, as the next line checks.
  ASSERT_EQ(Script("click GameCanvas/toolBar/toolBtns[2]\nframes 60\n"), 0) << scriptOutput;
  EXPECT_FALSE(Game()->busy());
  bool changed = false;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) changed |= !(before.Get({x, y}) == Game()->board().Get({x, y}));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(HasMove(Game()->board()));
  EXPECT_TRUE(FindMatches(Game()->board()).empty());
  EXPECT_EQ(Game()->run().movesLeft(), 30);
  EXPECT_EQ(Boosters::Owned(Booster::Shuffle), 0);
}

}  // namespace
}  // namespace mg::test
