/*
 * Checks the lobby in two ways. The fixture tests drive an engine inside the test, calling
 * LobbyScene or ADSDK directly or running script lines, then look at objects, prefs and the log.
 * The LobbyProgram tests go through RunProgram with a data folder and a script, and judge the exit
 * status and the printed output. Both lean on the stored prefs as the shared state: lives and
 * coins are set there and read back through counters and popups. Popups and counters change over
 * later frames, so actions are followed by Frames or wait before the result is read.
 */
#include <gtest/gtest.h>

#include "host_bridge/adsdk.h"
#include "lobby/alert_popup.h"
#include "lobby/coins_system.h"
#include "runtime/format.h"
#include "runtime/ui/ui_image.h"
#include "lobby/game_data.h"
#include "lobby/lobby_extensions.h"
#include "lobby/lobby_scene.h"
#include "lobby/popup_host.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "tests/host_bridge/scripted_host.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/runtime/program_runner.h"

namespace mg::test {
namespace {

// Looks only under the lobby's canvas, so an alert on the persistent popup host reads as "(no
// alert)". That text also keeps a missing alert apart from one with an empty body.
std::string AlertText() {
  GameObject* body = GameObject::Find("Canvas/AlertPopup/Frame/bodyText");
  return body ? body->GetComponent<Text>()->text : "(no alert)";
}

TEST_F(LobbyTest, FirstStartWritesTheKitDefaults) {
  // The fallback of -1 is none of the defaults, so a key that was never written cannot pass for a
  // stored value.
  for (auto [key, value] : {std::pair{"sound_enabled", 1}, {"music_enabled", 1}, {"notifications_enabled", 1},
                            {"num_lives", 5}, {"num_coins", 200}})
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
  ASSERT_NE(LobbyScene::Ins, nullptr);
  EXPECT_FALSE(GameObject::Find("Canvas/downBar/duiHuanBtnObj"));
  EXPECT_FALSE(GameObject::Find("Canvas/downBar/dyXianShiBtn"));
  EXPECT_FALSE(GameObject::Find("Canvas/downBar/wxPiangJiaBtn"));  // the lobby ends the review offer
  EXPECT_TRUE(GameObject::Find("Canvas/downBar/signBtn"));
}

// The three ways into the level game were three bare names, and its lives sat beside the coins
// as if every game spent them: now the game's name and its lives head the row of its two
// buttons, and each entry says what it opens.
TEST_F(LobbyTest, TheLevelGameEntriesSayWhatTheyOpenUnderTheGameNameAndItsLives) {
  // A missing object is reported with its path and gives an empty rect, so the test goes on
  // without touching a null pointer.
  auto rect = [](const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return obj ? static_cast<RectTransform*>(obj->transform())->WorldRect() : Rect{};
  };
  auto text = [](const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<Text>()->text : std::string("(none)");
  };
  EXPECT_EQ(text("Canvas/levelGameTitle"), LobbyExtensions::Instance().levelGame().name);
  EXPECT_FALSE(text("Canvas/levelGameTitle").empty());
  for (const char* entry : {"Canvas/levelModelBtn", "Canvas/endlessModelBtn", "Canvas/gameGrid/levelMapBtn"})
    EXPECT_FALSE(text(std::string(entry) + "/Subtitle").empty()) << entry;
  const Rect lives = rect("Canvas/TopBar/livesTextPill");
  const Rect coins = rect("Canvas/TopBar/coinTextPill");
  const Rect level = rect("Canvas/levelModelBtn"), challenge = rect("Canvas/endlessModelBtn");
  const Rect title = rect("Canvas/levelGameTitle");
  // On the game's row: over its buttons, level with its name, well under the coins.
  EXPECT_GE(lives.y, level.y + level.height);
  // Together with the next check this asks that the two vertical spans overlap, not that they line
  // up exactly: lives from 500 to 540 and a title from 510 to 550 would pass.
  EXPECT_LT(lives.y, title.y + title.height);
  EXPECT_GT(lives.y + lives.height, title.y);
  // The pill must lie between the left edge of the first button and the right edge of the second.
  EXPECT_GE(lives.x, level.x);
  EXPECT_LE(lives.x + lives.width, challenge.x + challenge.width);
  // y grows upwards, so this asks for a gap of more than one coin pill's height below the coins:
  // with the coin pill at y 900 and 40 high, the top of the lives must stay under 860.
  EXPECT_LT(lives.y + lives.height, coins.y - coins.height);
}

TEST_F(LobbyTest, PuzzleModesWithoutLivesOpenTheBuyLivesPopupAndDrawNothing) {
  PlayerPrefs::SetInt("num_lives", 0);
  // A copy of the generator, so drawing from it leaves the engine's own sequence alone. The copy
  // makes the one draw that is expected; if the next numbers then agree, the click made exactly as
  // many draws.
  Rng expected = engine.rng();
  expected.Range(0, 100);  // the popup service's interstitial draw, and no level draw after it
  LobbyScene::Ins->OnClickTimeless();
  EXPECT_EQ(engine.rng().NextU64(), expected.NextU64());
  Frames(2);
  EXPECT_TRUE(GameObject::Find("Canvas/BuyLivesPopup"));
  // The chosen mode is recorded even though the lack of lives stopped the game from opening.
  EXPECT_EQ(GameData::gameModel, GameModel::timeLessModel);
}

TEST_F(LobbyTest, MissingPuzzleLevelSaysSo) {
  // The capture has to exist before the click, or the line naming the mode would be missed.
  LogCapture log;
  LobbyScene::Ins->OnClickLevel();
  Frames(2);
  EXPECT_TRUE(log.Contains("关卡模式"));
  EXPECT_EQ(AlertText(), "不存在此关卡，请稍后重试。");
}

TEST_F(LobbyTest, ReturningWithNextOpenReopensTheSameModeOnce) {
  // Both values are static and survive the scene change, which is how a game tells the lobby what
  // to reopen. The lobby must lower the flag as it acts on it, or every later return would open
  // the mode again.
  GameData::isOpenNext = true;
  GameData::gameModel = GameModel::levelModel;
  engine.LoadScene("Lobby");
  Frames(3);
  EXPECT_FALSE(GameData::isOpenNext);
  EXPECT_TRUE(GameObject::Find("Canvas/AlertPopup"));  // the level mode's answer: no level 1 here

  // The same round trip for box pushing, which needs no puzzle level: the flag is used up again,
  // but no alert may appear.
  GameData::isOpenNext = true;
  GameData::gameModel = GameModel::tuiBoxModel;
  engine.LoadScene("Lobby");
  Frames(3);
  EXPECT_FALSE(GameData::isOpenNext);
  EXPECT_FALSE(GameObject::Find("Canvas/AlertPopup"));
}

TEST_F(LobbyTest, PopupOpensOverABackdropAndClosesTopFirst) {
  LobbyScene::Ins->ShowMsg("一");
  LobbyScene::Ins->ShowMsg("二");
  EXPECT_EQ(LobbyScene::Ins->popupCount(), 0);  // templates load over the next frame
  Frames(1);
  EXPECT_EQ(LobbyScene::Ins->popupCount(), 2);
  Frames(30);
  GameObject* panel = GameObject::Find("Canvas/Panel");
  ASSERT_TRUE(panel);
  // The backdrop fades in, so its alpha is read only after 30 frames; 0.859375 is 220/256.
  EXPECT_NEAR(panel->GetComponent<UiImage>()->color.a, 0.859375f, 1e-4f);
  // The count drops at once, while the closing popup's object stays for some frames. That is why
  // the count is checked straight away and the text only after 40 frames, when the first message
  // must be the one left.
  LobbyScene::Ins->CloseCurrentPopup();
  EXPECT_EQ(LobbyScene::Ins->popupCount(), 1);
  Frames(40);
  EXPECT_EQ(AlertText(), "一");
  LobbyScene::Ins->CloseCurrentPopup();
  Frames(40);
  EXPECT_FALSE(GameObject::Find("Canvas/Panel"));
  EXPECT_FALSE(GameObject::Find("Canvas/AlertPopup"));
  LobbyScene::Ins->ClosePopup();  // nothing open: nothing happens
  EXPECT_EQ(LobbyScene::Ins->popupCount(), 0);
}

TEST_F(LobbyTest, APopupClosingUnderAnotherTakesOnlyItsOwnShade) {
  LobbyScene::Ins->OpenPopup<Popup>("Popups/SettingsPopup", nullptr, true);
  LobbyScene::Ins->ShowMsg("上面");
  Frames(30);
  auto* lower = GameObject::Find("Canvas/SettingsPopup")->GetComponent<Popup>();
  // Closed through the popup itself rather than through the lobby, which would take the top one.
  // The lobby must still drop the right entry from its count and leave the alert above untouched.
  lower->Close();
  Frames(40);
  EXPECT_EQ(LobbyScene::Ins->popupCount(), 1);
  EXPECT_EQ(AlertText(), "上面");
  EXPECT_TRUE(GameObject::Find("Canvas/Panel"));  // the alert's own shade stays
  LobbyScene::Ins->CloseCurrentPopup();
  Frames(40);
  EXPECT_FALSE(GameObject::Find("Canvas/Panel"));
}

TEST_F(LobbyTest, AboutOnePopupInFiveAsksForAnInterstitial) {
  auto service = std::make_unique<ScriptedHost>();
  // The plain pointer is taken before ownership moves to ADSDK; it is used only to read the
  // counter while the service stays installed.
  ScriptedHost* host = service.get();
  ADSDK::Ins->SetHostService(std::move(service));
  constexpr int kPopups = 500;
  for (int i = 0; i < kPopups; ++i) {
    // The popup service's own draw decides: 80..99 of 0..99 asks.
    Rng next = engine.rng();
    // Predicts the draw on a copy taken just before each opening, so a draw made anywhere else
    // between two popups cannot upset the forecast.
    const bool asks = next.Range(0, 100) >= 80;
    const int before = host->interstitials;
    LobbyScene::Ins->OpenPopup<AlertPopup>("Popups/AlertPopup");
    ASSERT_EQ(host->interstitials - before, asks ? 1 : 0) << "popup " << i;
  }
  // With 20 of 100 values asking, 500 popups give about 100 requests. The spread is roughly 9, so
  // 70 and 130 lie more than three spreads away; the exact check is the one inside the loop.
  EXPECT_GT(host->interstitials, 70);
  EXPECT_LT(host->interstitials, 130);
}

TEST_F(LobbyTest, AlertsWithoutALobbyOpenOnThePersistentPopupHost) {
  // Loading a scene that builds nothing takes the lobby away, so the alert raised by the video
  // request has to find another canvas.
  engine.RegisterScene("Empty", [] {});
  engine.LoadScene("Empty");
  ASSERT_EQ(LobbyScene::Ins, nullptr);
  ADSDK::Ins->ShowAudio(nullptr, nullptr);
  Frames(2);
  EXPECT_TRUE(GameObject::Find("PopupHostCanvas/AlertPopup"));
}

TEST_F(LobbyTest, ScriptOpensPopupsByPathAndClicksThroughThem) {
  EXPECT_EQ(Script("open Popups/SettingsPopup\nframes 30\nclick musicToggle\nframes 2\nexpect pref music_enabled 0\n"
                   "click closeBtn\nwait 1\nexpect inactive SettingsPopup\n"),
            0)
      << scriptOutput;
  // An unknown popup path must end the script with status 2 instead of being passed over.
  EXPECT_EQ(Script("open Popups/Nowhere\n"), 2);
}

TEST_F(LobbyTest, BuyLivesNeverTakesCoinsItDoesNotHave) {
  PlayerPrefs::SetInt("num_lives", 1);
  PlayerPrefs::SetInt("num_coins", 60);
  // A refill costs 100. With 60 coins the press is refused and both numbers stay; after setpref
  // raises the coins to 150, the same open popup sells it, leaving 50 coins and 5 lives, and the
  // lobby's own counter follows.
  EXPECT_EQ(Script("open Popups/BuyLivesPopup\nframes 30\nclick buyBtn\nframes 1\nexpect text messageText 金币不足\n"
                   "expect pref num_coins 60\nexpect pref num_lives 1\nsetpref num_coins 150\nclick buyBtn\n"
                   "frames 1\nexpect pref num_coins 50\nexpect pref num_lives 5\n"
                   "expect text Canvas/TopBar/livesTextPill/livesText 5\n"),
            0)
      << scriptOutput;
}

// Offering a refill of full lives only to answer "体力已满" on the press was a dead offer: the
// button says the lives are full and takes no press until one is spent.
TEST_F(LobbyTest, BuyLivesWithFullLivesSaysSoAndSellsNothing) {
  // The lives are left at the first-start 5, which is the full stock, so only the coins are set;
  // 150 would be enough to pay, and a refusal cannot come from a lack of money.
  PlayerPrefs::SetInt("num_coins", 150);
  EXPECT_EQ(Script("open Popups/BuyLivesPopup\nframes 30\nexpect text Canvas/BuyLivesPopup/Frame/buyBtn/Text 体力已满\n"), 0)
      << scriptOutput;
  GameObject* button = GameObject::Find("Canvas/BuyLivesPopup/Frame/buyBtn");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->GetComponent<Button>()->IsInteractable());
  // A click on a button that takes no press makes the script itself fail, so any status but 0 is
  // right here.
  EXPECT_NE(Script("click Canvas/BuyLivesPopup/Frame/buyBtn\n"), 0);
  // First nothing was sold and the message is still empty. Then, with 2 lives, the reopened popup
  // offers the refill for 100: the press takes the coins from 150 to 50, fills the lives to 5, and
  // turns the label back to full while the popup is still open.
  EXPECT_EQ(Script("expect pref num_coins 150\nexpect pref num_lives 5\nexpect text Canvas/BuyLivesPopup/Frame/messageText \n"
                   "click Canvas/BuyLivesPopup/Frame/closeBtn\nframes 30\nsetpref num_lives 2\nopen Popups/BuyLivesPopup\n"
                   "frames 30\nexpect text Canvas/BuyLivesPopup/Frame/buyBtn/Text 补满体力  100\n"
                   "click Canvas/BuyLivesPopup/Frame/buyBtn\nframes 1\nexpect pref num_coins 50\nexpect pref num_lives 5\n"
                   "expect text Canvas/BuyLivesPopup/Frame/buyBtn/Text 体力已满\n"),
            0)
      << scriptOutput;
  // The popup was closed and opened again, so the earlier pointer belongs to the old one and the
  // button must be looked up anew.
  button = GameObject::Find("Canvas/BuyLivesPopup/Frame/buyBtn");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->GetComponent<Button>()->IsInteractable());
}

TEST_F(LobbyTest, TemplateWithoutAPopupLeavesNoShadeBehind) {
  // This template builds a plain object with no Popup on it. Opening it must log the error and
  // remove both the object and the backdrop asked for by the last argument; a backdrop left behind
  // would have no popup to close it.
  engine.RegisterTemplate("Test/NotAPopup", [](Transform* parent) { return GameObject::Create("plain", parent); });
  LogCapture log;
  LobbyScene::Ins->OpenPopupOf("Test/NotAPopup", nullptr, true);
  Frames(2);
  EXPECT_TRUE(log.ContainsError("has no popup component"));
  EXPECT_FALSE(GameObject::Find("Canvas/Panel"));
  EXPECT_FALSE(GameObject::Find("Canvas/plain"));
}

class SimulatedHostLobby : public LobbyTest {
 protected:
  // Replaces the base set-up rather than adding to it, so the game is installed once, with the
  // simulated host in place of "none".
  void SetUp() override { Start("simulated"); }
};

TEST_F(SimulatedHostLobby, RewardedVideoFinishesOrIsClosedEarly) {
  int finished = 0, early = 0;
  ADSDK::Ins->ShowAudio([&] { ++finished; }, [&] { ++early; });
  // Long enough for the first video to run to its end; the second is closed after 30 frames.
  // Finished staying at 1 shows that closing early calls only the second callback.
  Frames(60 * 4);
  EXPECT_EQ(finished, 1);
  ADSDK::Ins->ShowAudio([&] { ++finished; }, [&] { ++early; });
  Frames(30);
  EXPECT_EQ(Script("click closeVideoBtn\nframes 2\n"), 0) << scriptOutput;
  EXPECT_EQ(early, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(SimulatedHostLobby, ReviewCompletesWhenThePlayerConfirms) {
  int rewarded = 0;
  ADSDK::Ins->WXTOComment([&] { ++rewarded; });
  Frames(2);
  EXPECT_EQ(Script("click confirmReviewBtn\nframes 2\n"), 0) << scriptOutput;
  EXPECT_EQ(rewarded, 1);
  // Once the review is done it must no longer be on offer, or the reward could be claimed twice.
  EXPECT_FALSE(ADSDK::Ins->IsWxCommont());
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

TEST(LobbyProgram, SettingsSwitchTheMusicOffAndStoreIt) {
  TempDir dir;
  RunResult r = RunProgram(dir,
                           "wait 0.5\nclick settingsBtn\nwait 0.5\nexpect active SettingsPopup\nclick musicToggle\n"
                           "frames 1\nexpect pref music_enabled 0\nclick closeBtn\nwait 1\nexpect inactive SettingsPopup\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(LobbyProgram, AbsurdStoredValuesAreLoggedAndReadSafely) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // The file has to be in place before the program starts, since the point is what it makes of
  // values it finds there. Both counters must show 0, and each value must be logged with its own
  // reason.
  WriteRaw(dir / "data/prefs.json", R"({"num_coins":-500,"num_lives":"many"})");
  RunResult r = RunProgram(dir, "wait 0.5\nexpect text coinText 0\nexpect text livesText 0\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("[error] coins: the stored balance -500 is negative"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[error] prefs: \"num_lives\" holds \"many\", not an int"), std::string::npos) << r.out;
}

TEST(LobbyProgram, ADamagedStoredLivesCountReadsAsAFullStockOrNone) {
  // A count past the int-sized range of counts used to read as no lives at all.
  struct Case {
    const char* stored;
    const char* shown;
  };
  // Too many lives read as the full 5, fewer than none as 0, and a count in range as itself; 6 is
  // the first value past the upper end.
  for (const Case& c : {Case{"1234567890", "5"}, Case{"6", "5"}, Case{"-3", "0"}, Case{"4", "4"}}) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    WriteRaw(dir / "data/prefs.json", std::string(R"({"num_lives":)") + c.stored + "}");
    RunResult r = RunProgram(dir, std::string("wait 1.5\nexpect text livesText ") + c.shown + "\n");
    EXPECT_EQ(r.status, 0) << c.stored << r.out;
    // A value counts as damaged when what is shown differs from what is stored. The comparison
    // below works both ways: 6 shown as 5 must be logged, and 4 shown as 4 must not be.
    const bool damaged = std::string(c.stored) != c.shown;
    EXPECT_EQ(r.out.find("[error] prefs: \"num_lives\" holds") != std::string::npos, damaged) << c.stored << r.out;
  }
}

TEST(LobbyProgram, TheCountersShowAStoredValueSetOutsideTheCoinService) {
  // setpref used to leave the counter at the first-start 200 coins.
  TempDir dir;
  // The first line pins the starting 200, so the later texts prove that the counters follow the
  // prefs from frame to frame. The last value also checks the thousands separator.
  RunResult r = RunProgram(dir,
                           "wait 0.5\nexpect text coinText 200\n"
                           "setpref num_coins 100\nsetpref num_lives 3\nframes 2\n"
                           "expect text coinText 100\nexpect text livesText 3\n"
                           "setpref num_coins 12345\nframes 1\nexpect text coinText 12,345\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(LobbyProgram, RegressionAnInvalidStoredBalanceNeverBringsTheFirstStartCoinsBack) {
  // A flag or an out-of-range number under "num_coins" used to count as absent, so the
  // first-start 200 coins were granted over it.
  for (const char* stored : {"true", "99999999999", "[1]", "null"}) {
    // A new folder for each value, so nothing stored or logged in one run can answer for the next.
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    WriteRaw(dir / "data/prefs.json", std::string(R"({"num_coins":)") + stored + "}");
    RunResult r = RunProgram(dir, "wait 0.5\nexpect text coinText 0\npref num_coins\n");
    EXPECT_EQ(r.status, 0) << stored << r.out;
    // The pref command prints what is stored: the counter shows 0, but the bad value itself must
    // still be there, not replaced by 0 or by 200.
    EXPECT_NE(r.out.find(std::string("[script] pref num_coins = ") + stored), std::string::npos) << stored << r.out;
    EXPECT_NE(r.out.find("[error] prefs: \"num_coins\" holds"), std::string::npos) << stored << r.out;
  }
}

}  // namespace
}  // namespace mg::test

namespace mg::test {
namespace {

// The box-pushing stage waits behind the lobby; a tap on an empty spot of the lobby used to
// reach its buttons and open its exit message unseen.
TEST(LobbyProgram, TapOnAnEmptySpotDoesNotReachTheStageBehind) {
  TempDir dir;
  // The wait gives the lobby and the stage behind it time to be up before the tap; the second wait
  // gives a message wrongly opened time to show.
  RunResult r = RunProgram(dir, "wait 2\ntap 480 70\nwait 1\nexpect inactive PushBoxMain/MsgBoxCanvas/msgBox\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

// The coin counter's box once held five digits: 123456 showed "123,45" and 1234567 "1,234,5".
TEST_F(LobbyTest, RegressionTheCoinCounterCutDigitsFromSixOn) {
  Text* counter = LobbyScene::Ins->coinText;
  ASSERT_TRUE(counter);
  for (int coins : {123456, 1234567, 2147483647}) {
    // Emptied first because buying adds to the balance: on top of the first-start 200, the last
    // amount, the largest 32-bit int, would go past the range.
    PlayerPrefs::SetInt("num_coins", 0);
    CoinsSystem::Instance().BuyCoins(coins);
    Frames(1);
    const std::string shown = counter->text;
    EXPECT_EQ(shown, FormatThousands(coins));
    EXPECT_FALSE(counter->overflows()) << shown;
    // Digits and commas take one byte each, so the string's length is the number of glyphs to
    // expect: 2,147,483,647 needs 13, ten digits and three separators.
    EXPECT_EQ(counter->Layout().glyphs.size(), shown.size()) << "every digit and separator is drawn: " << shown;
    EXPECT_EQ(counter->Layout().lineCount, 1) << shown;
  }
}

}  // namespace
}  // namespace mg::test
