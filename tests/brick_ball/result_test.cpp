// The revive popup and the result screen on the real play scene: one revive per game for a
// video, the result's figures, the best score, the coin reward into the shared balance and
// the ways on.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "brick_ball/brick_ball_rules.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/ctr_result.h"
#include "brick_ball/ui/popup_continue.h"
#include "lobby/coins_system.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// Checks the coin formula on its own, then ends real games and reads what the revive popup and the
// result screen make of them. EndWith writes the figures straight into the running game and calls
// GameOver with the revive marked as used, so it has to come after StartGame. Tests that need a
// video make the host before the game starts and deliver the video's outcome through Watch. Badge,
// buttons and payout settle over time, so the tests let game time run before reading them. The
// last suite reuses the same fixture on several screen sizes to compare the card with the wallet
// bar.
struct CoinCase {
  const char* name;
  // The cases are filled by position, so this order matters: five inputs in the order
  // rules::ResultCoins takes them, then the expected reward.
  int score, turn, lucky, allClear, broken, coins;
};

class ResultCoins : public testing::TestWithParam<CoinCase> {};

TEST_P(ResultCoins, FollowTheScoreTurnAndBonuses) {
  const CoinCase& c = GetParam();
  EXPECT_EQ(rules::ResultCoins(c.score, c.turn, c.lucky, c.allClear, c.broken), c.coins);
}

// The reward is score * 0.002 + turn + 5 per lucky bonus or all clear, cut to a whole number. 5000
// points at turn 40 with one lucky bonus give 10 + 40 + 5 = 55; 1499 points at turn 3 give 5.998,
// so 5; turn 10 with five bonuses gives 10 + 25 = 35. Without a broken block the reward is 0
// whatever the other figures, and a sum beyond the int range stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, ResultCoins,
                         testing::Values(CoinCase{"NoBlockBroken", 5000, 40, 1, 0, 0, 0},
                                         CoinCase{"Turn40Score5000OneLucky", 5000, 40, 1, 0, 12, 55},
                                         CoinCase{"FractionsAreCut", 1499, 3, 0, 0, 1, 5},
                                         CoinCase{"AllClearsAndLuckies", 0, 10, 2, 3, 5, 35},
                                         CoinCase{"HugeFiguresDoNotWrap", 2147483647, 2147483647, 0, 0, 1, 2147483647}),
                         [](const auto& p) { return std::string(p.param.name); });

class ResultTest : public BrickBallTest {
 protected:
  PopupContinue* popup() { return ui()->_PopupContinue.Get(); }
  CtrResult* result() { return game()->gameOverUIObj->GetComponent<CtrResult>(); }
  // A game over with these figures; the revive already used, so the result screen comes.
  void EndWith(int score, int turn, int broken) {
    // With this flag still false, a host that can show videos would bring up the revive popup
    // instead of the result screen.
    game()->isContinue = true;
    game()->turnCount = turn;
    state()->score = score;
    state()->countBreakeBrick = broken;
    game()->GameOver();
  }
};

TEST_F(ResultTest, TheFirstGameOverOffersTheReviveAndAGameOverAfterItShowsTheResultAtOnce) {
  // The popup is offered only when a host can show videos; without this bridge the first game over
  // would go straight to the result.
  ScriptedHost* host = MakeBridge();
  StartGame();
  game()->GameOver();
  EXPECT_TRUE(popup()->gameObject()->activeSelf());
  EXPECT_FALSE(game()->gameOverUIObj->activeSelf());
  EXPECT_TRUE(Played(SoundList::sound_continue_sfx_default));
  popup()->Click_Continue();
  Watch(host, true);
  EXPECT_TRUE(game()->isContinue);
  EXPECT_FALSE(popup()->buttonContinue->activeSelf());
  // The revive is not finished when the video ends: the game-over flag, the lock and the popup are
  // checked only after this wait.
  Seconds(1.5f);
  EXPECT_FALSE(game()->isGameOver);
  EXPECT_FALSE(game()->IsLock());
  EXPECT_FALSE(popup()->gameObject()->activeSelf());
  // isContinue is still true from the revive, so this second game over skips the popup although
  // the host could serve another video.
  game()->GameOver();
  EXPECT_TRUE(game()->gameOverUIObj->activeSelf());
  EXPECT_FALSE(popup()->gameObject()->activeSelf());
}

TEST_F(ResultTest, TheReviveCountsTheScoreUpAndShowsTheDeclineButtonLate) {
  MakeBridge();
  StartGame();
  state()->score = 12345;
  game()->GameOver();
  EXPECT_EQ(popup()->textScore->text, "0");
  // After 0.7 s the count-up has reached the full score while the decline button is still at scale
  // 0; at 1.9 s in all the button stands at full size.
  Seconds(0.7f);
  EXPECT_EQ(popup()->textScore->text, "12,345");
  EXPECT_EQ(popup()->btnNoThanks->transform()->localScale().x, 0);
  Seconds(1.2f);
  EXPECT_EQ(popup()->btnNoThanks->transform()->localScale().x, 1);
  popup()->Click_NoThanks();
  EXPECT_TRUE(game()->gameOverUIObj->activeSelf());
}

TEST_F(ResultTest, AFailedOrCancelledVideoLeavesTheRevivePopupUsable) {
  ScriptedHost* host = MakeBridge();
  StartGame();
  game()->GameOver();
  // The capture has to exist before the press, or the failure message would be missed.
  LogCapture log;
  popup()->Click_Continue();
  Watch(host, false);
  // The failure must clear isClick and leave the revive unspent; the second press below, with a
  // video that succeeds, shows that the popup still works.
  EXPECT_FALSE(popup()->isClick);
  EXPECT_TRUE(log.Contains("result:视频展示失败 "));
  EXPECT_TRUE(popup()->gameObject()->activeSelf());
  EXPECT_FALSE(game()->isContinue);
  popup()->Click_Continue();
  Watch(host, true);
  EXPECT_TRUE(game()->isContinue);
}

TEST_F(ResultTest, TheResultStoresTheGameAndPaysTheCoinsIntoTheSharedBalance) {
  StartGame();
  // A best above the 5000 points scored here, so the game must leave it at 9000 and the screen
  // must show the old best.
  PlayerPrefs::SetInt("BestScore", 9000);
  // Brings the balance to exactly 100 whatever it held before; the difference may be negative.
  // With the reward of 10 + 40 + 5 = 55 it must end at 155.
  CoinsSystem::Instance().BuyCoins(100 - CoinsSystem::Instance().coins());
  state()->countLuckyBonus = 1;
  EndWith(5000, 40, 12);
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Score"), 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("CountPlay"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CountBreakBricks"), 12);
  Seconds(2);
  EXPECT_EQ(CoinsSystem::Instance().coins(), 155);
  // The balance in memory and the stored one are checked apart, since a payout that is not saved
  // would pass the first check alone.
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 155);
  EXPECT_EQ(result()->textCoin->text, "+55");
  EXPECT_EQ(result()->coinObject->transform()->localScale().x, 1);
  EXPECT_EQ(result()->textBestScore->text, "9,000");
  EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 9000);
  EXPECT_EQ(result()->buttonHome->transform()->localScale().x, 1);
}

// Without the shared overlay no coins fly, and the reward goes into the balance all the same.
TEST_F(ResultTest, WithoutTheSharedOverlayTheResultStillPaysItsCoins) {
  StartGame();
  Destroy(state()->commonUI->gameObject());
  // The overlay is looked up again only after a frame, so that the destruction has taken effect;
  // the assertion below makes sure the payout really runs without it.
  Step();
  ASSERT_EQ(SharedOverlay(), nullptr);
  CoinsSystem::Instance().BuyCoins(100 - CoinsSystem::Instance().coins());
  state()->countLuckyBonus = 1;
  EndWith(5000, 40, 12);
  Seconds(2);
  EXPECT_EQ(result()->textCoin->text, "+55");
  EXPECT_EQ(CoinsSystem::Instance().coins(), 155);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 155);
}

TEST_F(ResultTest, AGameWithoutABrokenBlockPaysNothingAndShowsNoBadge) {
  StartGame();
  int before = CoinsSystem::Instance().coins();
  // Turn 3 alone would be worth 3 coins, so an unchanged balance shows that the missing broken
  // block cancels the whole reward.
  EndWith(0, 3, 0);
  Seconds(2);
  EXPECT_EQ(CoinsSystem::Instance().coins(), before);
  EXPECT_FALSE(result()->coinObject->activeSelf());
  // The card closes up where the badge would be: the turn and the first button leave no room for it.
  auto* turn = static_cast<RectTransform*>(result()->textTurn->transform());
  auto* play = static_cast<RectTransform*>(result()->buttonPlay->transform());
  // Lower edge of the turn text minus upper edge of the Play button. Half the height is taken off
  // and added on because the positions are read as the rectangles' centres.
  float gap = (turn->anchoredPosition().y - turn->sizeDelta().y / 2) - (play->anchoredPosition().y + play->sizeDelta().y / 2);
  EXPECT_LT(gap, static_cast<RectTransform*>(result()->coinObject->transform())->sizeDelta().y);
}

TEST_F(ResultTest, AnEqualScoreIsNotANewBest) {
  StartGame();
  PlayerPrefs::SetInt("BestScore", 700);
  PlayerPrefs::SetInt("BestTurn", 9);
  // The score only ties the best, while turn 12 beats the stored 9. BestTurn must still stay 9,
  // because it changes together with a new best score and not by itself.
  EndWith(700, 12, 3);
  Seconds(2);
  EXPECT_FALSE(result()->objRibon->activeSelf());
  EXPECT_FALSE(Played(SoundList::sound_gameover_sfx_newhighscore));
  EXPECT_FALSE(state()->isCameraSound);
  EXPECT_EQ(PlayerPrefs::GetInt("BestTurn"), 9);
}

TEST_F(ResultTest, ANewBestIsStoredAndItsCameraFlashesRunUntilTheResultIsLeft) {
  // Click_Home needs a home scene to load; an empty one is enough, as only the scene's name and
  // the camera flag are checked afterwards.
  engine.RegisterScene(Data::scene_home, [] {});
  StartGame();
  PlayerPrefs::SetInt("BestScore", 100);
  EndWith(5000, 30, 3);
  Seconds(2);
  EXPECT_TRUE(result()->objRibon->activeSelf());
  EXPECT_TRUE(Played(SoundList::sound_gameover_sfx_newhighscore));
  EXPECT_EQ(PlayerPrefs::GetInt("BestScore"), 5000);
  EXPECT_EQ(PlayerPrefs::GetInt("BestTurn"), 30);
  EXPECT_EQ(result()->textBestScore->text, "5,000");
  EXPECT_TRUE(state()->isCameraSound);
  // Five seconds after the game over the flag is still set, so the flashes do not run out by
  // themselves; leaving the screen is what clears it.
  Seconds(3);
  EXPECT_TRUE(state()->isCameraSound);
  result()->Click_Home();
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), Data::scene_home);
  EXPECT_FALSE(state()->isCameraSound);
}

TEST_F(ResultTest, AReplayAfterAVideoResumesAtTheTurnAndScoreJustReached) {
  ScriptedHost* host = MakeBridge();
  StartGame();
  EndWith(4321, 37, 5);
  Seconds(2);
  result()->ClickReplay();
  Watch(host, true);
  Seconds(0.7f);
  ASSERT_TRUE(game()->isStart);
  // The replay continues at the full turn, unlike the start panel's resume, which takes a saved
  // turn 80 back to 40. The ball count follows the turn, hence 37 balls.
  EXPECT_EQ(game()->turnCount, 37);
  EXPECT_EQ(state()->score, 4321);
  EXPECT_EQ(player()->ballMaxCount, 37);
}

TEST_F(ResultTest, PlayStartsANewGameFromTurnOne) {
  StartGame();
  EndWith(4321, 37, 5);
  Seconds(2);
  // No host is made here: Play needs no video and drops the figures that the replay would have
  // kept.
  result()->Click_Play();
  Seconds(0.7f);
  ASSERT_TRUE(game()->isStart);
  EXPECT_EQ(game()->turnCount, 1);
  EXPECT_EQ(state()->score, 0);
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

struct ResultScreen {
  const char* name;
  Vec2i size;
};

class ResultScreenTest : public ResultTest, public testing::WithParamInterface<ResultScreen> {};

// The lowest and highest screen y of a rectangle.
std::pair<float, float> Span(const RectTransform* rt) {
  auto corners = rt->GetWorldCorners();
  // World corners let rectangles under different parents be compared. The iterators point into the
  // local corners, so the heights are returned as plain floats.
  auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                         [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
  return {low->y, high->y};
}

// On a 3:4 screen the result card used to reach over the wallet bar that the reward flies into.
TEST_P(ResultScreenTest, ResultCardCoveredTheWalletBarOnShortScreens) {
  // The size is set before the scene starts, so that the screen is laid out for it from the
  // beginning.
  engine.SetScreenSize(GetParam().size);
  StartGame();
  EndWith(1234, 20, 30);
  Seconds(0.1f);
  CommonUI* overlay = state()->commonUI.Get();
  ASSERT_NE(overlay, nullptr);
  auto* bar = GetRectTransform(overlay->_CoinGem.Get());
  auto* screen = GetRectTransform(game()->gameOverUIObj->transform());
  auto* card = GetRectTransform(game()->gameOverUIObj->transform()->Find("Frame"));
  ASSERT_TRUE(bar && screen && card);
  // The card's highest point may touch the bar's lowest point but not pass it.
  EXPECT_LE(Span(card).second, Span(bar).first) << "the card's top reaches into the wallet bar";
  EXPECT_GE(Span(card).first, Span(screen).first) << "the card's bottom is off the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenTest,
                         testing::Values(ResultScreen{"Phone540x960", {540, 960}},
                                         ResultScreen{"Phone540x1170", {540, 1170}},
                                         ResultScreen{"Phone1080x2400", {1080, 2400}},
                                         ResultScreen{"Tablet768x1024", {768, 1024}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mg::test
