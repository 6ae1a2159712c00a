// What the player sees during play: collected goal pieces fly to their counter, the pause
// (switches, a clock that stands still, restart, home), and the challenge's chain toast kept off
// the middle rows of the board.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle_match/match_board_view.h"
#include "puzzle_match/puzzle_match_game.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(PuzzleMatchGameTest, CollectedGoalPiecesFlyToTheirCounter) {
  // Four colours, each a goal: whatever the first move clears flies somewhere.
  WriteLevel("1", R"({"description": "", "moves": 30, "colors": 4,
                      "goals": {"collect": [{"color": 0, "count": 90}, {"color": 1, "count": 90}, {"color": 2, "count": 90}, {"color": 3, "count": 90}]},
                      "stars": [999999, 1999999, 2999999]})");
  EnterLevelMode();
  // The swap comes from the board itself, so the test does not depend on how the random pieces
  // were dealt.
  auto hint = FindHint(Game()->board());
  ASSERT_TRUE(hint);
  ASSERT_TRUE(Game()->RequestSwap(hint->first, hint->second));
  GameObject* flyer = nullptr;
  // The flyer appears only once the swap has played and its match is cleared, so the test looks
  // after each single frame. Stopping at the first sight of it leaves most of the flight still to
  // be measured.
  for (int i = 0; i < 60 && !flyer; ++i) {
    Frames(1);
    flyer = GameObject::Find("GameCanvas/goalFlyer");
  }
  ASSERT_NE(flyer, nullptr);
  auto centre = [](GameObject* go) { return go->GetComponent<RectTransform>()->WorldRect().Center(); };
  int color = -1;
  // The flyer's colour is read from its picture: the goal icon with the same sprite name is the
  // one it must head for. With no such icon color stays -1, and the check below stops the test
  // before it is used as an index.
  for (int i = 0; i < 4 && color < 0; ++i)
    if (Game()->goalIcons[i]->sprite.name() == flyer->GetComponent<UiImage>()->sprite.name()) color = i;
  ASSERT_GE(color, 0) << "the flyer shows a goal's piece";
  Vec2 target = centre(Game()->goalIcons[color]->gameObject());
  // The raw pointer cannot show that the flyer has been destroyed; the Ref can, as its Get turns
  // null. It is therefore checked before flyer is used again and once more at the end.
  Ref<GameObject> watched(flyer);
  float start = Distance(centre(flyer), target);
  Frames(15);
  ASSERT_TRUE(watched.Get());
  EXPECT_LT(Distance(centre(flyer), target), start);
  Frames(60);
  EXPECT_EQ(watched.Get(), nullptr);
}

TEST_F(PuzzleMatchGameTest, ThePauseStopsTheChallengeClockAndSetsTheSwitches) {
  // Each challenge file gets the same limit, so it does not matter which of them the round plays.
  for (int n = 1; n <= kChallengeLevels; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 60})");
  PlayerPrefs::SetInt("sound_enabled", 1);
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n"
                   "click GameCanvas/hud/pauseBtn\nframes 30\n"),
            0)
      << scriptOutput;
  // Read after the pause has opened, so the ten seconds waited next must leave exactly this value.
  float before = Game()->timeLeft();
  ASSERT_EQ(Script("wait 10\nexpect text GameCanvas/hud/movesCard/movesText 01:00\n"
                   "click GameCanvas/PauseCard/Frame/soundToggle\nframes 2\n"
                   "expect pref sound_enabled 0\n"),
            0)
      << scriptOutput;
  EXPECT_FLOAT_EQ(Game()->timeLeft(), before);
  ASSERT_EQ(Script("click GameCanvas/PauseCard/Frame/resumeBtn\nframes 30\nwait 2\n"), 0) << scriptOutput;
  // Thirty frames at 60 a second and a wait of two seconds make about 2.5 seconds of play; the two
  // bounds allow one second either way.
  EXPECT_LT(Game()->timeLeft(), before - 1.5f);
  EXPECT_GT(Game()->timeLeft(), before - 3.5f);
}

// 重新开始 plays the challenge again on a full clock; 返回大厅 goes back to the lobby.
TEST_F(PuzzleMatchGameTest, TheChallengesPauseRestartsOnAFullClockOrGoesHome) {
  for (int n = 1; n <= kChallengeLevels; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 60})");
  // Five seconds are played first, leaving about 55. A restart that kept the old clock would then
  // fail the check for more than 59.
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\nwait 5\n"
                   "click GameCanvas/hud/pauseBtn\nframes 30\nclick GameCanvas/PauseCard/Frame/restartBtn\nframes 10\n"
                   "expect text GameCanvas/hud/levelText 挑战模式\n"),
            0)
      << scriptOutput;
  ASSERT_NE(Game(), nullptr);
  EXPECT_GT(Game()->timeLeft(), 59.0f);
  ASSERT_EQ(Script("click GameCanvas/hud/pauseBtn\nframes 30\nexpect text GameCanvas/PauseCard/Frame/homeBtn/Text 返回大厅\n"
                   "click GameCanvas/PauseCard/Frame/homeBtn\nframes 10\nexpect active endlessModelBtn\n"),
            0)
      << scriptOutput;
}

TEST_F(PuzzleMatchGameTest, TheChallengesChainToastKeepsOffTheMiddleRows) {
  for (int n = 1; n <= kChallengeLevels; ++n) WriteLevel("timeLessModel_" + std::to_string(n), R"({"timeLimit": 60})");
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n"), 0) << scriptOutput;
  // Called directly, because a chain of four cannot be had reliably from a dealt board.
  Game()->ShowChainToast(4);
  Frames(20);
  Rect board = Game()->boardView->boardRect();
  Rect toast = GameObject::Find("GameCanvas/toastBack")->GetComponent<RectTransform>()->WorldRect();
  // The middle half of the board's rows.
  float low = board.y + board.height * 0.25f, high = board.y + board.height * 0.75f;
  // y is a rect's lower edge. For a board at 200 with height 400 the rows to keep free are 300 to
  // 500, so the toast must start at 500 or higher, or end at 300 or lower.
  EXPECT_TRUE(toast.y >= high || toast.y + toast.height <= low) << "toast " << toast.y << ".." << toast.y + toast.height
                                                                  << " over rows " << low << ".." << high;
  // Without this a toast lying wholly below the screen would pass as being off the rows.
  EXPECT_GT(toast.y + toast.height, 0);
}

}  // namespace
}  // namespace mg::test
