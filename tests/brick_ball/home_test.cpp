// The home scene: the start panel's resume offer, the shop's packs (gems through the host's
// payment, coins for gems), the ball skins and the purchase popup.
#include <gtest/gtest.h>

#include "brick_ball/brick_ball_art.h"
#include "brick_ball/skin_catalogue.h"
#include "brick_ball/sound_list.h"
#include "brick_ball/ui/common_ui.h"
#include "brick_ball/ui/ctr_home.h"
#include "brick_ball/ui/panel_ball_skin.h"
#include "brick_ball/ui/panel_shop.h"
#include "brick_ball/ui/popup_buy.h"
#include "lobby/coins_system.h"
#include "runtime/log.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "tests/brick_ball/brick_ball_fixture.h"

namespace mg::test {
namespace {

// Drives the home scene through the same click handlers a tap would reach, then reads the outcome
// from stored preferences, the coin balance, toast text and which objects are active. The helpers
// read the live scene, so OpenHome has to run before shop(), buy() or skin(). Gems are kept as the
// preference "QAV_Gem" and coins in CoinsSystem, so a test sets either one directly. Panels need
// time to open, hence the waits in seconds after a click, while payments and videos stay pending
// until the test answers through the scripted host.
class HomeTest : public BrickBallTest {
 protected:
  PanelShop* shop() { return home()->panelShop.Get(); }
  PopupBuy* buy() { return home()->_PopupBuy.Get(); }
  // Each call taps the ball button again and waits 0.6 s, which is 36 frames, before it reads the
  // list. An id outside the list makes at() throw; a negative one turns into a huge index and
  // throws as well.
  PanelBallSkinList* skin(int id) {
    home()->Click_Ball();
    Seconds(0.6f);
    return home()->panelBallSkin->panelBallLists.at(static_cast<size_t>(id)).Get();
  }
  std::string Toast() { return state()->commonUI->textToast->text; }
  // Reaches n by buying the difference, which is negative when the balance is higher: going from
  // 300 to 0 passes -300.
  void SetCoins(int n) { CoinsSystem::Instance().BuyCoins(n - CoinsSystem::Instance().coins()); }
};

TEST_F(HomeTest, TheLobbyTileOpensTheHomeAndItsLobbyButtonLeadsBack) {
  // An empty scene under the lobby's name gives the lobby button somewhere to go without building
  // the real lobby.
  engine.RegisterScene("Lobby", [] {});
  const auto& entries = LobbyExtensions::Instance().entries();
  ASSERT_EQ(entries.size(), 1u);
  entries[0].onClick();
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "BrickBall");
  // The overlay is reached through the play manager and not the home scene, so it can still be
  // checked after the home scene has been left.
  EXPECT_TRUE(state()->commonUI->_CoinGem->gameObject()->activeSelf());
  home()->Click_Lobby();
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
  EXPECT_FALSE(state()->commonUI->_CoinGem->gameObject()->activeSelf()) << "the lobby has counters of its own";
}

TEST_F(HomeTest, TheStartPanelHalvesTheSavedGameEachTimeUntilANewGameStarts) {
  MakeBridge();  // the resume is paid by a video: a host that shows them
  PlayerPrefs::SetInt("Save_Turn", 120);
  PlayerPrefs::SetInt("Save_Score", 9001);
  OpenHome();
  // Whole-number halves of the stored pair: 120 gives 60, then 30; 9001 gives 4500 with the odd
  // point dropped, then 2250.
  const int turns[] = {60, 30};
  const int scores[] = {4500, 2250};
  for (int i = 0; i < 2; ++i) {
    home()->Click_Start();
    EXPECT_TRUE(home()->panelStart->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), turns[i]) << "stored at once";
    EXPECT_EQ(PlayerPrefs::GetInt("Save_Score"), scores[i]);
    EXPECT_EQ(home()->panelStart->textTurnScore->text, "<size=40>回合</size> " + std::to_string(turns[i]) +
                                                           "  <size=40>分数</size> " + (i == 0 ? "4,500" : "2,250"));
    // The panel goes inactive some time after Close, so the wait has to come before the next tap
    // on start.
    home()->panelStart->Close();
    Seconds(0.5f);
    EXPECT_FALSE(home()->panelStart->gameObject()->activeSelf());
  }
  home()->Click_Start();
  EXPECT_FALSE(home()->panelStart->gameObject()->activeSelf()) << "30 is below 50: a new game at once";
  Seconds(0.7f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), Data::scene_play);
  EXPECT_EQ(game()->turnCount, 1);
  // Starting afresh from 30 halves nothing more: the stored turn stays 30 and does not become 15.
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), 30);
}

TEST_F(HomeTest, TheStartPanelResumesAtTheHalvedTurnAfterAVideo) {
  ScriptedHost* host = MakeBridge();
  PlayerPrefs::SetInt("Save_Turn", 80);
  PlayerPrefs::SetInt("Save_Score", 3000);
  OpenHome();
  home()->Click_Start();
  // This tap just asks for the video. The resume waits for the host's answer, which Watch gives
  // below.
  home()->panelStart->Click_Replay();
  home()->panelStart->Click_Replay();  // a second tap while the video runs is ignored
  Watch(host, true);
  Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), Data::scene_play);
  // The game resumes with the halved pair, 80 to 40 and 3000 to 1500, not with the values first
  // stored.
  EXPECT_EQ(game()->turnCount, 40);
  EXPECT_EQ(state()->score, 1500);
}

// One saved pair that must be refused. The name becomes the end of the test's name, so it may hold
// just letters, digits and underscores.
struct DamagedSave {
  const char* name;
  int turn, score;
};

class DamagedSaveTest : public HomeTest, public testing::WithParamInterface<DamagedSave> {};

// A damaged saved turn used to be offered first and refused later, and its score stayed behind
// to become the best score at the next game over: the pair is refused whole, before any offer.
TEST_P(DamagedSaveTest, IsRefusedWholeBeforeTheStartPanelOffersIt) {
  // With a host that can show videos, a panel that stays closed is due to the refused pair and not
  // to a missing way to pay for the resume.
  MakeBridge();
  // Starts listening before the home scene loads, so the error is caught whether it is logged on
  // loading or on the tap.
  LogCapture capture;
  PlayerPrefs::SetInt("Save_Turn", GetParam().turn);
  PlayerPrefs::SetInt("Save_Score", GetParam().score);
  OpenHome();
  home()->Click_Start();
  EXPECT_FALSE(home()->panelStart->gameObject()->activeSelf()) << "nothing offered";
  // Both values are cleared even when one of them was good: the pair 120 and -10 loses its turn
  // along with its score.
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Score"), 0);
  EXPECT_TRUE(capture.ContainsError("无效"));
  Seconds(0.7f);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), Data::scene_play);
  EXPECT_EQ(game()->turnCount, 1);
  EXPECT_EQ(state()->score, 0);
}

// The cases cover both ends of both values. The last score, 2000000000, still fits an int, so it
// is refused for being too high for turn 120 and not for overflowing.
INSTANTIATE_TEST_SUITE_P(Pairs, DamagedSaveTest,
                         testing::Values(DamagedSave{"TurnFarPastAnyVolley", 20000, 50000},
                                         DamagedSave{"NegativeTurn", -120, 500},
                                         DamagedSave{"NegativeScore", 120, -10},
                                         DamagedSave{"ScoreNoTurnsCanEarn", 120, 2000000000}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HomeTest, TheLongestGameAVolleyCanLaunchIsStillOffered) {
  MakeBridge();
  PlayerPrefs::SetInt("Save_Turn", Data::kMaxSavedTurn);
  // The score must be believable for that turn too, or the pair would be refused. It is odd, so
  // its half drops the remainder: 1234567 becomes 617283.
  PlayerPrefs::SetInt("Save_Score", 1234567);
  OpenHome();
  home()->Click_Start();
  EXPECT_TRUE(home()->panelStart->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Turn"), Data::kMaxSavedTurn / 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Score"), 617283);
}

// A replay from the result screen resumes without the start panel: the play scene refuses a
// damaged pair the same way and starts afresh.
TEST_F(HomeTest, AResumeOfADamagedPairStartsAFreshGame) {
  PlayerPrefs::SetInt("Save_Turn", 20000);
  PlayerPrefs::SetInt("Save_Score", 777);
  // Set before the play scene loads, since this flag is what makes the scene take up the saved
  // pair instead of starting at turn 1.
  state()->isSaveGameStart = true;
  StartGame();
  EXPECT_EQ(game()->turnCount, 1);
  EXPECT_EQ(state()->score, 0);
  // One ball, as in a new game: no part of the refused turn 20000 has reached the size of the
  // volley.
  EXPECT_EQ(player()->ballMaxCount, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Save_Score"), 0);
}

// The gems held before the tap, and whether that is enough for the confirmation popup to open.
struct PackCase {
  const char* name;
  int gems;
  bool opens;
};

class CoinPack : public HomeTest, public testing::WithParamInterface<PackCase> {};

TEST_P(CoinPack, ZeroCostsTwentyGemsAndGivesOneHundredFiftyCoins) {
  PlayerPrefs::SetInt("QAV_Gem", GetParam().gems);
  SetCoins(0);
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  shop()->Click_BuyCoin(0);
  // With too few gems no popup opens, so the purchase steps below do not apply and the case ends
  // here.
  if (!GetParam().opens) {
    EXPECT_FALSE(buy()->gameObject()->activeSelf());
    EXPECT_EQ(Toast(), "钻石不足.") << "the gems are short, not the coins";
    EXPECT_TRUE(Played(SoundList::sound_common_sfx_error));
    return;
  }
  ASSERT_TRUE(buy()->gameObject()->activeSelf());
  EXPECT_EQ(buy()->textTitle->text, "获取金币?");
  EXPECT_EQ(buy()->textValue->text, "150");
  buy()->Click_OK();
  EXPECT_FALSE(buy()->gameObject()->activeSelf());
  EXPECT_EQ(CoinsSystem::Instance().coins(), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 0);
  // OK runs the purchase once: the popup forgets it.
  buy()->Click_OK();
  EXPECT_EQ(CoinsSystem::Instance().coins(), 150);
}

// The two sides of the price: 19 gems are one short, while 20 are just enough and leave 0.
INSTANTIATE_TEST_SUITE_P(Gems, CoinPack, testing::Values(PackCase{"NineteenGems", 19, false}, PackCase{"TwentyGems", 20, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The gems can go while the confirmation is open (spent on a skin in another window of the
// game): OK then pays nothing and takes nothing.
TEST_F(HomeTest, ConfirmingACoinPackChecksTheGemsAgain) {
  PlayerPrefs::SetInt("QAV_Gem", 20);
  SetCoins(0);
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  shop()->Click_BuyCoin(0);
  ASSERT_TRUE(buy()->gameObject()->activeSelf());
  // Changes the stored gems behind the open popup, which was let through with 20. A check made
  // just on opening would still grant the coins.
  PlayerPrefs::SetInt("QAV_Gem", 5);
  buy()->Click_OK();
  // Long enough for a count-up of the coin label to finish had one been started, so the "0" read
  // below is its resting value.
  Seconds(2);
  EXPECT_EQ(CoinsSystem::Instance().coins(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 5);
  EXPECT_EQ(Toast(), "钻石不足.");
  EXPECT_EQ(state()->commonUI->_CoinGem->textCoin->text, "0");
}

TEST_F(HomeTest, AGemPackIsGivenOnlyAfterTheHostConfirmsThePayment) {
  ScriptedHost* host = MakeBridge();
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  shop()->Click_BuyGem(0);
  // The request now waits in the host. Neither the tap nor passing time gives gems; one of its two
  // callbacks has to be called.
  ASSERT_TRUE(host->purchase.has_value());
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 0) << "nothing before the payment";
  host->purchase->paid();
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 30);
  // A second request, answered with a failure: the 30 gems of the first stay, and the host's own
  // message becomes the toast.
  shop()->Click_BuyGem(5);
  host->purchase->failed("已取消支付");
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 30);
  EXPECT_EQ(Toast(), "已取消支付");
  shop()->Click_BuyGem(6);  // no such pack
  // The host still names pack 5 as the last product asked for, so the tap on index 6 never got as
  // far as a request.
  EXPECT_EQ(host->purchasedProduct, "brickball_gem_5");
}

TEST_F(HomeTest, WithoutAHostAGemPackFailsWithAToast) {
  MakeBridge(false);
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  // No frame runs between the tap and the checks, so without a host the failure and its toast must
  // come within the call itself.
  shop()->Click_BuyGem(2);
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 0);
  EXPECT_EQ(Toast(), "此平台暂不支持支付");
}

TEST_F(HomeTest, TheFreeOffersAreShownClosedWithAWordWhyWhereAHostCouldShowVideos) {
  MakeBridge();
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  // activeInHierarchy counts the parents too, so this also fails when a group around the title is
  // switched off.
  EXPECT_TRUE(shop()->freeTitle->activeInHierarchy());
  for (const Ref<CanvasGroup>& offer : shop()->freeList) {
    EXPECT_TRUE(offer->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(offer->alpha, 0.5f);
    EXPECT_FALSE(offer->interactable);
  }
  for (const Ref<Text>& caption : shop()->textAds_Cost) EXPECT_EQ(caption->text, "暂未开放");
}

TEST_F(HomeTest, WithoutAHostThatShowsVideosTheFreeOffersAreHidden) {
  MakeBridge(false);
  OpenHome();
  home()->Click_Shop();
  Seconds(0.6f);
  EXPECT_FALSE(shop()->freeTitle->activeInHierarchy());
  for (const Ref<CanvasGroup>& offer : shop()->freeList) EXPECT_FALSE(offer->gameObject()->activeInHierarchy());
  // Nor can gems be paid for: the coin packs move up into the offers' place instead of leaving
  // a gap under the wallet.
  EXPECT_FALSE(shop()->gemPacks->activeInHierarchy());
  Transform* coinTitle = shop()->coinPacks->Find("coinTitle");
  ASSERT_NE(coinTitle, nullptr);
  // The hidden title keeps its place in the layout and serves as the mark: the coin title must
  // stand within one unit of its height.
  EXPECT_NEAR(coinTitle->position().y, shop()->freeTitle->transform()->position().y, 1.0f);
}

TEST_F(HomeTest, SkinZeroIsOwnedAndChosenOnAFreshInstall) {
  OpenHome();
  // Asked before the skin panel is opened, so owning skin 0 does not depend on a visit to that
  // panel.
  EXPECT_TRUE(SkinOwned(0));
  PanelBallSkinList* classic = skin(0);
  EXPECT_TRUE(classic->ballSkinData.isUnlock);
  EXPECT_TRUE(classic->selected->activeSelf());
  for (size_t i = 1; i < SkinCatalogue().size(); ++i) EXPECT_FALSE(SkinOwned(static_cast<int>(i)));
}

TEST_F(HomeTest, TheCatalogueHasEverySortOfCostAndADistinctPictureForEachSkin) {
  const std::vector<BallSkinData>& skins = SkinCatalogue();
  ASSERT_GE(skins.size(), 8u);
  // One slot for each sort of cost, indexed by the enum's value. Values must stay within 0 to 3; a
  // further sort needs a larger array.
  int kinds[4] = {};
  for (const BallSkinData& s : skins) {
    ++kinds[static_cast<int>(s.costType)];
    EXPECT_FALSE(s.ballZNName.empty());
  }
  for (int k : kinds) EXPECT_GT(k, 0);
  // Starting j at i + 1 compares each pair once and never a skin with itself.
  for (size_t i = 0; i < skins.size(); ++i)
    for (size_t j = i + 1; j < skins.size(); ++j) EXPECT_NE(skins[i].ballName, skins[j].ballName);
}

TEST_F(HomeTest, AVideoSkinCountsDownItsThreeVideosAndUnlocksOnTheLast) {
  ScriptedHost* host = MakeBridge();
  OpenHome();
  PanelBallSkinList* melon = skin(3);
  ASSERT_EQ(melon->ballSkinData.costType, CostType::Ads);
  // The first number is the videos still due, so it falls from 3 to 1 and is read before the video
  // that lowers it.
  const char* shown[] = {"3/3", "2/3", "1/3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(melon->textAdsFree->text.find(shown[i]), std::string::npos) << melon->textAdsFree->text;
    EXPECT_FALSE(SkinOwned(3));
    melon->Click_List();
    Watch(host, true);
  }
  EXPECT_TRUE(SkinOwned(3));
  // Ownership is stored under the skin's number, here as 1 under "ball 3".
  EXPECT_EQ(PlayerPrefs::GetInt("ball 3"), 1);
  EXPECT_TRUE(Played(SoundList::sound_common_sfx_get_skinmp3));
  EXPECT_TRUE(melon->select->activeSelf());
  EXPECT_FALSE(melon->objAds->activeSelf());
  EXPECT_EQ(brickball::GameData::SelectBallNum(), 0) << "unlocking does not choose";
  // The same tap that asked for a video while the skin was locked chooses it now that it is owned.
  melon->Click_List();
  EXPECT_EQ(brickball::GameData::SelectBallNum(), 3);
  EXPECT_TRUE(melon->selected->activeSelf());
  EXPECT_FALSE(skin(0)->selected->activeSelf());
  EXPECT_EQ(home()->imageBall->sprite.id(), art::Skin("melon").id()) << "the home shows the chosen ball";
}

TEST_F(HomeTest, TheVideosStillDueSurviveARestartAndAFailedVideoCountsNothing) {
  ScriptedHost* host = MakeBridge();
  // Stands in for an earlier session: the key holds the videos still due, so 2 must show as "2/3"
  // when the panel opens.
  PlayerPrefs::SetInt("ball ads 6", 2);
  OpenHome();
  PanelBallSkinList* candy = skin(6);
  EXPECT_NE(candy->textAdsFree->text.find("2/3"), std::string::npos);
  candy->Click_List();
  // A video closed before its end. The stored count must stay 2 and not drop to 1.
  Watch(host, false);
  EXPECT_EQ(PlayerPrefs::GetInt("ball ads 6"), 2);
}

TEST_F(HomeTest, ACoinSkinIsBoughtThroughThePopupAndNotChosen) {
  OpenHome();
  // One coin short of the price of 300, so the tap ends in a toast and the popup stays shut.
  SetCoins(299);
  PanelBallSkinList* flame = skin(1);
  flame->Click_List();
  EXPECT_EQ(Toast(), "金币不足.");
  EXPECT_FALSE(buy()->gameObject()->activeSelf());
  SetCoins(300);
  flame->Click_List();
  ASSERT_TRUE(buy()->gameObject()->activeSelf());
  EXPECT_EQ(buy()->textTitle->text, "购买此皮肤?");
  buy()->Click_Cancel();
  EXPECT_FALSE(SkinOwned(1));
  // Cancelling has closed the popup, so the skin must be tapped again before OK has a purchase to
  // run.
  flame->Click_List();
  buy()->Click_OK();
  EXPECT_TRUE(SkinOwned(1));
  EXPECT_EQ(CoinsSystem::Instance().coins(), 0);
  EXPECT_EQ(brickball::GameData::SelectBallNum(), 0);
}

TEST_F(HomeTest, AGemSkinNeedsItsGems) {
  OpenHome();
  PlayerPrefs::SetInt("QAV_Gem", 59);
  PanelBallSkinList* planet = skin(4);
  planet->Click_List();
  EXPECT_EQ(Toast(), "钻石不足.");
  // Raised while the panel is open: the gems are read at each tap, so going from 59 to the price
  // of 60 is enough without reopening anything.
  PlayerPrefs::SetInt("QAV_Gem", 60);
  planet->Click_List();
  buy()->Click_OK();
  EXPECT_TRUE(SkinOwned(4));
  EXPECT_EQ(PlayerPrefs::GetInt("QAV_Gem"), 0);
}

TEST_F(HomeTest, TheChosenSkinIsTheBallInPlayAndADamagedChoicePlaysTheClassicBall) {
  UnlockSkin(5);
  brickball::GameData::SetSelectBallNum(5);
  StartGame();
  EXPECT_EQ(player()->selectBall, BallTemplate(5));
  // The choice is stored without asking whether the skin is owned. The play scene checks that when
  // it loads, which is why the game is started a second time.
  brickball::GameData::SetSelectBallNum(7);  // not owned
  StartGame();
  EXPECT_EQ(player()->selectBall, BallTemplate(0));
}

}  // namespace
}  // namespace mg::test
