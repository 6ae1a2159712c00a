// The level's life (taken by its first move, given back by a win, the same whatever way the
// player leaves), retrying without lives, the lose popup's guards against a double tap, the
// level button once every level is won, the challenge's stars and pay, the score bar's star
// marks and the win popup's share without a host.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "puzzle_match/level_scene.h"
#include "puzzle_match/lives.h"
#include "puzzle_match/price_table.h"
#include "puzzle_match/result_popups.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui_controls/button.h"
#include "tests/puzzle_match/game_fixture.h"

namespace mg::test {
namespace {

using namespace puzzlematch;

class LifeRuleTest : public PuzzleMatchGameTest {
 protected:
  void SetUp() override {
    PuzzleMatchGameTest::SetUp();
    PlayerPrefs::SetInt("num_lives", 5);
  }
  int StoredLives() { return PlayerPrefs::GetInt("num_lives"); }
  PuzzleMatchLosePopup* LosePopup() {
    GameObject* go = GameObject::Find("GameCanvas/PuzzleMatchLosePopup");
    return go ? go->GetComponent<PuzzleMatchLosePopup>() : nullptr;
  }
  // Two taps in one frame reach the popup before it is gone (a scene load waits for the frame's
  // end): the handler runs twice, inside a frame as the game's input calls it.
  void TapTwiceInOneFrame(PuzzleMatchLosePopup* popup, void (PuzzleMatchLosePopup::*handler)()) {
    struct FrameCall : Component {
      std::function<void()> call;
      void Update() override {
        if (auto c = std::exchange(call, nullptr)) c();
      }
    };
    Ref<PuzzleMatchLosePopup> ref(popup);
    GameObject::Create("TwoTaps")->AddComponent<FrameCall>()->call = [ref, handler] {
      for (int tap = 0; tap < 2; ++tap)
        if (PuzzleMatchLosePopup* p = ref.Get()) (p->*handler)();
    };
    Frames(1);
  }
};

struct ExitCase {
  const char* name;
  const char* level;
  const char* script;  // after one move
};

class ExitPathTest : public LifeRuleTest, public ::testing::WithParamInterface<ExitCase> {};

// However the player leaves a lost or abandoned level, the count is one less than before it;
// closing the program at the lose popup (nothing pressed) is no way round it.
TEST_P(ExitPathTest, EveryWayOutOfALevelUnderWayLeavesOneLifeLess) {
  WriteLevel("1", GetParam().level);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script(GetParam().script), 0) << scriptOutput;
  EXPECT_EQ(StoredLives(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitPathTest,
    ::testing::Values(
        ExitCase{"ProgramClosedAtTheLosePopup", kHopelessLevel, "expect active GameCanvas/PuzzleMatchLosePopup\n"},
        ExitCase{"GivenUp", kHopelessLevel, "click GameCanvas/PuzzleMatchLosePopup/Frame/closeBtn\nframes 10\n"},
        ExitCase{"RetriedWithoutAMove", kHopelessLevel, "click GameCanvas/PuzzleMatchLosePopup/Frame/retryBtn\nframes 10\n"},
        ExitCase{"LeftByTheBackButton", kLongLevel,
                 "click GameCanvas/hud/backBtn\nframes 10\nclick GameCanvas/PuzzleMatchQuitPopup/Frame/leaveBtn\nframes 10\n"},
        ExitCase{"ProgramClosedMidLevel", kLongLevel, "frames 1\n"},
        ExitCase{"GivenUpOnThePause", kLongLevel,
                 "click GameCanvas/hud/pauseBtn\nframes 30\nexpect text GameCanvas/PauseCard/Frame/homeBtn/Text 返回地图\n"
                 "click GameCanvas/PauseCard/Frame/homeBtn\nframes 10\n"
                 "expect active LevelCanvas/viewport/content/levelBtns[0]\n"},
        ExitCase{"RestartedOnThePause", kLongLevel,
                 "click GameCanvas/hud/pauseBtn\nframes 30\nclick GameCanvas/PauseCard/Frame/restartBtn\nframes 10\n"
                 "expect active GameCanvas/hud/pauseBtn\nexpect text GameCanvas/hud/levelText 第 1 关\n"}),
    [](const ::testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.name); });

TEST_F(LifeRuleTest, AWonLevelGivesItsLifeBack) {
  WriteLevel("1", kEasyLevel);
  WriteLevel("2", kEasyLevel);
  PlayerPrefs::SetInt("num_lives", 3);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_TRUE(Game()->over());
  EXPECT_EQ(StoredLives(), 3);
}

TEST_F(LifeRuleTest, MovesAfterTheFirstTakeNoFurtherLife) {
  WriteLevel("1", kHopelessLevel);
  CoinsSystem::Instance().BuyCoins(kExtraMovesPrice);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchLosePopup/Frame/buyMovesBtn\nframes 40\n"), 0) << scriptOutput;
  PlayOneMove();
  PlayOneMove();
  EXPECT_EQ(StoredLives(), 4);
}

TEST_F(LifeRuleTest, ADoubleTapOnTheLosePopupCostsNoSecondLife) {
  WriteLevel("1", kHopelessLevel);
  EnterLevelMode();
  PlayOneMove();
  PuzzleMatchLosePopup* popup = LosePopup();
  ASSERT_NE(popup, nullptr);
  TapTwiceInOneFrame(popup, &PuzzleMatchLosePopup::OnRetryPressed);
  Frames(10);
  PlayOneMove();
  popup = LosePopup();
  ASSERT_NE(popup, nullptr);
  TapTwiceInOneFrame(popup, &PuzzleMatchLosePopup::OnGiveUpPressed);
  ASSERT_EQ(Script("frames 10\nexpect text LevelCanvas/topBar/livesTextPill/livesText 3\n"), 0) << scriptOutput;
  EXPECT_EQ(StoredLives(), 3);
}

TEST_F(LifeRuleTest, ADoubleTapOnFiveMoreMovesChargesSixtyCoinsOnce) {
  WriteLevel("1", kHopelessLevel);
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  CoinsSystem::Instance().BuyCoins(200);
  EnterLevelMode();
  PlayOneMove();
  PuzzleMatchLosePopup* popup = LosePopup();
  ASSERT_NE(popup, nullptr);
  TapTwiceInOneFrame(popup, &PuzzleMatchLosePopup::OnBuyMovesPressed);
  ASSERT_EQ(Script("frames 40\nexpect text GameCanvas/hud/movesCard/movesText 5\n"), 0) << scriptOutput;
  EXPECT_EQ(CoinsSystem::Instance().coins(), 140);
}

TEST_F(LifeRuleTest, RetryWithTheLastLifeOffersLivesInsteadOfLeaving) {
  WriteLevel("1", kHopelessLevel);
  PlayerPrefs::SetInt("num_lives", 1);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(StoredLives(), 0);
  CoinsSystem::Instance().BuyCoins(100);
  ASSERT_EQ(Script("click GameCanvas/PuzzleMatchLosePopup/Frame/retryBtn\nframes 10\n"
                   "expect active GameCanvas/BuyLivesPopup\n"
                   "click GameCanvas/BuyLivesPopup/Frame/buyBtn\nframes 5\n"
                   "click GameCanvas/BuyLivesPopup/Frame/closeBtn\nframes 40\n"
                   "click GameCanvas/PuzzleMatchLosePopup/Frame/retryBtn\nframes 10\n"
                   "expect text GameCanvas/hud/movesCard/movesText 1\n"),
            0)
      << scriptOutput;
  EXPECT_EQ(StoredLives(), 5);
}

TEST_F(LifeRuleTest, TheLevelButtonAfterTheLastLevelSaysAllAreClearedAndOpensTheMap) {
  WriteLevel("1", kEasyLevel);
  WriteLevel("2", kEasyLevel);
  PlayerPrefs::SetInt("next_level", 3);
  ASSERT_EQ(Script("click levelModelBtn\nframes 5\n"
                   "expect text Canvas/AlertPopup/Frame/bodyText 恭喜！所有关卡都已通关，新关卡敬请期待。\n"
                   "click Canvas/AlertPopup/Frame/sureBtn\nframes 10\n"
                   "expect active LevelCanvas/viewport/content/levelBtns[1]\n"),
            0)
      << scriptOutput;
}

struct ChallengeCase {
  const char* name;
  bool move;          // one matching move, else none
  const char* stars;  // the file's thresholds
  int litStars;
  int coins;
};

class ChallengeResultTest : public PuzzleMatchGameTest, public ::testing::WithParamInterface<ChallengeCase> {};

// The result's stars follow the score (none at 0 points) and the pay follows the stars: thirty
// coins a star for each minute on the clock (a third of a minute here).
TEST_P(ChallengeResultTest, TheResultShowsTheStarsTheScoreEarnedAndPaysForThem) {
  const ChallengeCase& c = GetParam();
  for (int n = 1; n <= kChallengeLevels; ++n)
    WriteLevel("timeLessModel_" + std::to_string(n), std::string(R"({"timeLimit": 20, "stars": )") + c.stars + "}");
  CoinsSystem::Instance().SpendCoins(CoinsSystem::Instance().coins());
  ASSERT_EQ(Script("click endlessModelBtn\nframes 5\nclick playBtn\nframes 10\n"), 0) << scriptOutput;
  if (c.move) PlayOneMove();
  ASSERT_EQ(Script("wait 25\nexpect active GameCanvas/PuzzleMatchWinPopup\nwait 2\n"), 0) << scriptOutput;
  auto* popup = GameObject::Find("GameCanvas/PuzzleMatchWinPopup")->GetComponent<PuzzleMatchWinPopup>();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->stars[i]->activeSelf(), i < c.litStars) << "star " << i;
  EXPECT_EQ(CoinsSystem::Instance().coins(), c.coins);
}

INSTANTIATE_TEST_SUITE_P(Scores, ChallengeResultTest,
                         ::testing::Values(ChallengeCase{"NoPoints", false, "[1, 2, 3]", 0, 0},
                                           ChallengeCase{"TwoOfThree", true, "[1, 2, 999999]", 2, 20},
                                           ChallengeCase{"AllThree", true, "[1, 2, 3]", 3, 30}),
                         [](const ::testing::TestParamInfo<ChallengeCase>& p) { return std::string(p.param.name); });

TEST_F(PuzzleMatchGameTest, StarMarksOfCloseThresholdsStayApartOnTheScoreBar) {
  WriteLevel("1", R"({"description": "", "moves": 20, "colors": 5, "goals": {"score": 5000}, "stars": [5000, 5050, 5100]})");
  EnterLevelMode();
  Rect bar = GameObject::Find("GameCanvas/hud/scoreBar")->GetComponent<RectTransform>()->WorldRect();
  Rect marks[3];
  for (int i = 0; i < 3; ++i)
    marks[i] = GameObject::Find("GameCanvas/hud/scoreBar/barStars[" + std::to_string(i) + "]")->GetComponent<RectTransform>()->WorldRect();
  for (int i = 0; i < 2; ++i) EXPECT_LE(marks[i].x + marks[i].width, marks[i + 1].x + 0.5f) << "marks " << i << " and " << i + 1;
  // The last mark stays at the bar's end, where the top score is.
  EXPECT_NEAR(marks[2].Center().x, bar.x + bar.width, bar.width * 0.05f);
}

TEST_F(PuzzleMatchGameTest, TheWinPopupOffersNoShareWithoutAHost) {
  ADSDK::Ins->SetHostService(nullptr);
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  ASSERT_EQ(Script("expect active GameCanvas/PuzzleMatchWinPopup/Frame/nextBtn\n"
                   "expect inactive GameCanvas/PuzzleMatchWinPopup/Frame/shareBtn\n"),
            0)
      << scriptOutput;
}

// The win card once kept the share button's row empty when there was nobody to share with.
TEST_F(PuzzleMatchGameTest, RegressionTheWinPopupWithoutShareLeavesNoEmptyRow) {
  ADSDK::Ins->SetHostService(nullptr);
  WriteLevel("1", kEasyLevel);
  EnterLevelMode();
  PlayOneMove();
  Canvas::RefreshAll();
  auto rectOf = [](const std::string& name) {
    GameObject* obj = GameObject::Find("GameCanvas/PuzzleMatchWinPopup/Frame" + name);
    return obj ? obj->GetComponent<RectTransform>()->WorldRect() : Rect{};
  };
  const Rect frame = rectOf(""), reward = rectOf("/rewardText"), home = rectOf("/homeBtn"), next = rectOf("/nextBtn");
  ASSERT_GT(home.height, 0);
  // y grows upwards: the home and next row right under the reward, the card's edge right under the row.
  EXPECT_LT(reward.y - (home.y + home.height), home.height * 0.5f);
  EXPECT_LT(home.y - frame.y, home.height);
  EXPECT_FLOAT_EQ(next.y, home.y);
}

TEST_F(PuzzleMatchGameTest, AMapNodeHalfUnderTheTopBarStaysShownAndIsClippedByTheView) {
  ASSERT_EQ(Script("scene LevelScene\nframes 3\n"), 0) << scriptOutput;
  LevelScene* map = LevelScene::Ins;
  ASSERT_NE(map, nullptr);
  Rect view = map->viewport->WorldRect();
  auto nodeRect = [&] { return static_cast<RectTransform*>(map->levelBtns[6]->transform())->WorldRect(); };
  float scale = map->canvas->scaleFactor();
  map->Scroll((view.y + view.height - nodeRect().Center().y) / scale);
  Frames(1);
  Rect node = nodeRect();
  ASSERT_LT(node.y, view.y + view.height);
  ASSERT_GT(node.y + node.height, view.y + view.height);
  EXPECT_TRUE(map->levelBtns[6]->gameObject()->activeSelf());
  EXPECT_NE(map->viewport->gameObject()->GetComponent<RectMask2D>(), nullptr);
}

}  // namespace
}  // namespace mg::test
