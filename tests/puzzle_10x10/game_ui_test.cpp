// The game interface: the best score and its new-record mark, the revive by video and by
// coins, giving up, restarting, the sound switch, and the ad calls on the way out.
#include <gtest/gtest.h>

#include <memory>

#include "host_bridge/adsdk.h"
#include "host_bridge/scripted_host.h"
#include "lobby/coins_system.h"
#include "lobby/lobby_extensions.h"
#include "runtime/audio/audio_source.h"
#include "runtime/log.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "puzzle_10x10/puzzle_1010_sounds.h"
#include "tests/puzzle_10x10/puzzle_1010_fixture.h"

namespace mg::test {
namespace {

// Drives the 10x10 interface with a scripted ad host and reads the outcome from panels, texts,
// stored preferences, the sound log and the host's counters. The fixture installs the bridge
// before a scene is loaded, so the ad calls made during loading are counted too. The bridge owns
// the counting host, while the fixture keeps a raw pointer for reading counts and answering video
// requests. Most tests set the score or open a panel directly instead of playing moves, and the
// tables hold the boundary cases of each rule.
class CountingHost : public ScriptedHost {
 public:
  int banners = 0, bannersHidden = 0, customAds = 0, customAdsHidden = 0;
  void ShowBanner() override { ++banners; }
  void HideBanner() override { ++bannersHidden; }
  void ShowCustomAd() override { ++customAds; }
  void HideCustomAd() override { ++customAdsHidden; }
};

class Puzzle1010Ui : public Puzzle1010Test {
 protected:
  // Leaves the scene unloaded, so each test can first store preferences or change what the host
  // can do and then call LoadScene itself.
  void SetUp() override {
    Puzzle1010Test::SetUp();
    WithBridge();
  }
  // A bridge that lives across scene loads, as the lobby's does.
  void WithBridge() {
    GameObject* obj = GameObject::Create("ADSDK");
    DontDestroyOnLoad(obj);
    sdk = obj->AddComponent<ADSDK>();
    auto owned = std::make_unique<CountingHost>();
    // Taken before the move, because owned is empty afterwards. The pointer is good only while the
    // bridge keeps this service.
    host = owned.get();
    sdk->SetHostService(std::move(owned));
  }
  // Nothing fits: the revive panel is up.
  void EndOfMoves() {
    // Fills 98 cells and leaves two lone corners, too small for the 2 x 2 figure dealt next. Both
    // cells that CrossCleared reads, (4, 0) and (0, 4), are among the filled ones, so finding them
    // empty later shows that a revive ran.
    Fill(AllBut({{0, 0}, {9, 9}}));
    DealAll(11);
    // Fill writes the board directly and no figure is dropped, so the check for remaining moves
    // has to be called by hand.
    board->CheckGameOver();
    ASSERT_TRUE(ui->fuHuoPanel->activeSelf());
  }
  // The cross that a revive empties is empty.
  bool CrossCleared() const { return board->ChessBrickArr[4][0] == 0 && board->ChessBrickArr[0][4] == 0; }

  ADSDK* sdk = nullptr;
  CountingHost* host = nullptr;
};

TEST_F(Puzzle1010Ui, TheGameStartsWithTheBannerAndAZeroScore) {
  LoadScene();
  EXPECT_EQ(host->banners, 1);
  EXPECT_EQ(ui->scoreText->text, "0");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i)->Bricks().empty());
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
}

struct RecordCase {
  const char* name;
  // A negative value leaves the key unset, as on a first visit.
  int stored;
  int score;
  bool mark;
  // The number the preference must hold afterwards, which is the old best when the score is lower.
  int best;
  // As the panel shows them, with the collection's thousands separators.
  const char* scoreText;
  const char* bestText;
};

class Puzzle1010Record : public Puzzle1010Ui, public testing::WithParamInterface<RecordCase> {};

TEST_P(Puzzle1010Record, GameOverStoresTheBestAndMarksARecord) {
  const RecordCase& c = GetParam();
  if (c.stored >= 0) PlayerPrefs::SetInt(UIGameManager1010::kMaxScoreKey, c.stored);
  LoadScene();
  // Setting the score directly stands in for playing up to it; GameOver then compares it with the
  // stored best.
  ui->curScore = c.score;
  ui->GameOver();
  EXPECT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_EQ(ui->newRecordObj->activeSelf(), c.mark);
  // The default of -1 tells a stored 0 from a key that was never written, which matters for the
  // first game at zero.
  EXPECT_EQ(PlayerPrefs::GetInt(UIGameManager1010::kMaxScoreKey, -1), c.best);
  EXPECT_EQ(ui->gameOverScoreText->text, c.scoreText);
  EXPECT_EQ(ui->gameOverMaxScoreText->text, c.bestText);
  EXPECT_EQ(ui->maxScoreText->text, c.bestText);
  EXPECT_EQ(host->customAds, 1);
}

// A tie counts as a record: 500 against 500 shows the mark, while 300 against 500 hides it and
// keeps 500. Separators belong to the texts only, so 1234567 is stored as a plain integer and
// shown as "1,234,567".
INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010Record,
                         testing::Values(RecordCase{"FirstGameAtZeroIsARecord", -1, 0, true, 0, "0", "0"},
                                         RecordCase{"EqualToTheBestIsARecord", 500, 500, true, 500, "500", "500"},
                                         RecordCase{"AboveTheBestIsStored", 500, 800, true, 800, "800", "800"},
                                         RecordCase{"BelowTheBestIsNot", 500, 300, false, 500, "300", "500"},
                                         RecordCase{"ThousandsAreSeparated", 12340, 1234567, true, 1234567,
                                                    "1,234,567", "1,234,567"},
                                         RecordCase{"ABestInThousandsStaysStoredAsIs", 12340, 9800, false, 12340,
                                                    "9,800", "12,340"}),
                         [](const testing::TestParamInfo<RecordCase>& tc) { return std::string(tc.param.name); });

struct EndSoundCase {
  const char* name;
  // As in the record table, -1 means that no best has been stored.
  int stored;
  int score;
  bool fanfare;
};

class Puzzle1010EndSound : public Puzzle1010Ui, public testing::WithParamInterface<EndSoundCase> {};

// The game-over panel played the win fanfare right after the lose sound of the declined
// revive, whatever the score.
TEST_P(Puzzle1010EndSound, GivingUpPlaysOneSoundThatSaysHowTheGameEnded) {
  const EndSoundCase& c = GetParam();
  PlayerPrefs::SetInt("sound_enabled", 1);
  if (c.stored >= 0) PlayerPrefs::SetInt(UIGameManager1010::kMaxScoreKey, c.stored);
  LoadScene();
  ui->curScore = c.score;
  // Opening and then declining the revive is the route on which both the lose sound and the win
  // fanfare could start, so the test takes it instead of calling GameOver.
  ui->ShowFuHuoPanel();
  ui->CloseFuHuoPanel();
  Step();
  EXPECT_TRUE(ui->gameOverPanel->activeSelf());
  // Both counts are checked, so an extra sound fails the test just as a missing one does.
  EXPECT_EQ(Played(puzzle1010::sounds::kWin), c.fanfare ? 1 : 0);
  EXPECT_EQ(Played(puzzle1010::sounds::kLose), c.fanfare ? 0 : 1);
}

// The sound and the record mark follow different rules at zero: a first game ending on 0 gets the
// mark in the table above, yet it ends with the lose sound here.
INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010EndSound,
                         testing::Values(EndSoundCase{"BelowTheBestLoses", 500, 300, false},
                                         EndSoundCase{"ANewBestIsCheered", 500, 800, true},
                                         EndSoundCase{"TheFirstGameAtZeroLoses", -1, 0, false}),
                         [](const testing::TestParamInfo<EndSoundCase>& tc) { return std::string(tc.param.name); });

// A damaged best score showed as "-2,147,483,648".
TEST_F(Puzzle1010Ui, NegativeStoredNumbersAreShownAsZero) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal
  // before the minus is applied.
  PlayerPrefs::SetInt(UIGameManager1010::kMaxScoreKey, -2147483647 - 1);
  PlayerPrefs::SetInt("num_coins", -5);
  LoadScene();
  EXPECT_EQ(ui->maxScoreText->text, "0");
  ui->ShowFuHuoPanel();
  // The label reads "coins owned: 0", so the stored -5 is clamped for display.
  EXPECT_EQ(ui->fuHuoCoinsText->text, "拥有金币：0");
}

TEST_F(Puzzle1010Ui, AStoredBestThatIsNotANumberReadsAsZeroWithALoggedError) {
  PlayerPrefs::SetString(UIGameManager1010::kMaxScoreKey, "lots");
  // Must exist before the first read, so that the error logged by MaxScore is captured.
  LogCapture log;
  // Static, so it can be called before any scene is loaded.
  EXPECT_EQ(UIGameManager1010::MaxScore(), 0);
  bool logged = false;
  for (const LogEntry& e : log.entries())
    logged = logged || (e.level == LogLevel::Error && e.text.find("Puzzle1010.MaxScore") != std::string::npos);
  EXPECT_TRUE(logged);
  LoadScene();
  EXPECT_EQ(ui->maxScoreText->text, "0");
  // The unreadable best counts as 0, so 40 is a record and the integer replaces the damaged text
  // under the same key.
  ui->curScore = 40;
  ui->GameOver();
  EXPECT_TRUE(ui->newRecordObj->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(UIGameManager1010::kMaxScoreKey, -1), 40);
}

struct CoinCase {
  const char* name;
  int coins;
  bool video;     // the video is asked for instead
  int coinsAfter;
  const char* balanceText;  // as the revive panel shows it
};

class Puzzle1010CoinRevive : public Puzzle1010Ui, public testing::WithParamInterface<CoinCase> {};

TEST_P(Puzzle1010CoinRevive, SpendsAHundredOnlyWhenThereAreMore) {
  const CoinCase& c = GetParam();
  LoadScene();
  // Stored after the load but before the panel opens, so the label checked below has to take the
  // balance at the time of opening.
  PlayerPrefs::SetInt("num_coins", c.coins);
  EndOfMoves();
  EXPECT_EQ(ui->fuHuoCoinsText->text, std::string("拥有金币：") + c.balanceText);
  // With more than 100 coins this pays and revives at once; otherwise it asks the host for a
  // video.
  ui->OnClickFuHuoGlod();
  EXPECT_EQ(CoinsSystem::Instance().coins(), c.coinsAfter);
  // A value here is a request still waiting for its answer. The test never answers it, so in the
  // video cases the panel stays open and the board stays over.
  EXPECT_EQ(host->video.has_value(), c.video);
  EXPECT_EQ(ui->fuHuoPanel->activeSelf(), c.video);
  EXPECT_EQ(CrossCleared(), !c.video);
  EXPECT_EQ(board->isGameOver, c.video);
}

// The limit is strict: 100 coins are not enough and stay untouched, while 101 leave 1.
INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010CoinRevive,
                         testing::Values(CoinCase{"ExactlyAHundredAsksForTheVideo", 100, true, 100, "100"},
                                         CoinCase{"AHundredAndOneSpendsAHundred", 101, false, 1, "101"},
                                         CoinCase{"NoneAsksForTheVideo", 0, true, 0, "0"},
                                         CoinCase{"ALargeBalanceReadsWithSeparators", 1234567, false, 1234467, "1,234,567"}),
                         [](const testing::TestParamInfo<CoinCase>& tc) { return std::string(tc.param.name); });

// The revive for a video, by what the host can do: where it cannot show one the button is not
// there and the card closes up over the coins and giving up, which stay the ways on.
struct ReviveHostCase {
  const char* name;
  // The second flag matters only when there is a host at all.
  bool host, videos;
};

class Puzzle1010VideoRevive : public Puzzle1010Ui, public testing::WithParamInterface<ReviveHostCase> {};

TEST_P(Puzzle1010VideoRevive, IsOfferedOnlyWhereTheHostCanShowAVideo) {
  const ReviveHostCase& c = GetParam();
  if (!c.host) {
    sdk->SetHostService(nullptr);
    // The bridge owned the service, so the raw pointer is cleared along with it; the checks below
    // use host only when a video can be shown.
    host = nullptr;
  } else {
    host->videos = c.videos;
  }
  bool can = c.host && c.videos;
  LoadScene();
  PlayerPrefs::SetInt("num_coins", 0);
  EndOfMoves();
  GameObject* video = ui->fuHuoFreeBtn.Get();
  // The cast relies on the button sitting directly inside the card, whose height is what changes.
  auto* card = static_cast<RectTransform*>(video->transform()->parent());
  EXPECT_EQ(video->activeSelf(), can);
  // Without the button the card is 165 units shorter: 1040 - 165 = 875. Shrinking it again on a
  // later opening would give 710, which the last check rules out.
  EXPECT_FLOAT_EQ(card->sizeDelta().y, can ? 1040.0f : 875.0f);
  ui->OnClickFuHuoGlod();  // coins short
  EXPECT_TRUE(ui->fuHuoPanel->activeSelf());
  if (can) {
    ASSERT_TRUE(host->video.has_value());
    // The argument says whether the video was watched to its end; true grants the revive.
    host->video->closed(true);
    EXPECT_TRUE(CrossCleared());
    return;
  }
  // The label now says that there are not enough coins, in place of the balance.
  EXPECT_EQ(ui->fuHuoCoinsText->text, "金币不足");
  ui->CloseFuHuoPanel();
  EXPECT_TRUE(ui->gameOverPanel->activeSelf()) << "giving up is the way on";
  // The next time nothing fits the card is the same, not closed up twice.
  ui->OnClickReStart();
  EndOfMoves();
  EXPECT_FLOAT_EQ(card->sizeDelta().y, 875.0f);
}

INSTANTIATE_TEST_SUITE_P(Hosts, Puzzle1010VideoRevive,
                         testing::Values(ReviveHostCase{"NoHost", false, false},
                                         ReviveHostCase{"HostWithoutVideos", true, false},
                                         ReviveHostCase{"HostWithVideos", true, true}),
                         [](const testing::TestParamInfo<ReviveHostCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Ui, AWatchedVideoRevivesAndAnUnfinishedOneLeavesThePanelOpen) {
  LoadScene();
  ui->curScore = 700;
  EndOfMoves();
  ui->OnClickFuHuoFree();
  ASSERT_TRUE(host->video.has_value());
  // Closed early: no revive is given, and the panel stays so that the player can try again.
  host->video->closed(false);
  EXPECT_TRUE(ui->fuHuoPanel->activeSelf());
  EXPECT_TRUE(board->isGameOver);
  // Cleared so that the next assertion proves a new request instead of finding the old one.
  host->video.reset();
  ui->OnClickFuHuoFree();
  ASSERT_TRUE(host->video.has_value());
  host->video->closed(true);
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());
  EXPECT_FALSE(board->isGameOver);
  EXPECT_TRUE(CrossCleared());
  // Two requests were made but only one revive was granted, hence one sound.
  EXPECT_EQ(Played(puzzle1010::sounds::kRevive), 1);
  EXPECT_EQ(ui->curScore, 700);  // a revive keeps the score
  // It can be taken again the next time nothing fits.
  EndOfMoves();
  host->video.reset();
  ui->OnClickFuHuoFree();
  ASSERT_TRUE(host->video.has_value());
  host->video->closed(true);
  EXPECT_TRUE(CrossCleared());
}

TEST_F(Puzzle1010Ui, GivingUpLeadsToTheGameOverPanelAndRestartPlaysAgain) {
  LoadScene();
  ui->curScore = 300;
  EndOfMoves();
  ui->CloseFuHuoPanel();
  EXPECT_FALSE(ui->fuHuoPanel->activeSelf());
  EXPECT_TRUE(ui->gameOverPanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(UIGameManager1010::kMaxScoreKey, -1), 300);
  ui->OnClickReStart();
  Step();
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
  // The restart takes down the custom ad that game over put up.
  EXPECT_EQ(host->customAdsHidden, 1);
  EXPECT_EQ(ui->curScore, 0);
  EXPECT_EQ(ui->scoreText->text, "0");
  EXPECT_TRUE(Filled().empty());
  EXPECT_FALSE(board->isGameOver);
}

TEST_F(Puzzle1010Ui, BothPanelsGrowIntoPlaceAndSettleAtFullSize) {
  LoadScene();
  EndOfMoves();
  for (GameObject* panel : {ui->fuHuoPanel.Get(), ui->gameOverPanel.Get()}) {
    // The second panel is opened only on its own turn, so its growth starts right before it is
    // measured.
    if (panel == ui->gameOverPanel.Get()) ui->CloseFuHuoPanel();
    Transform* card = panel->transform()->Find("Card");
    ASSERT_TRUE(card);
    // Read before a frame passes after the opening, while the card is still small.
    EXPECT_LT(card->localScale().x, 1);
    // 0.3 s at 1/64 s a frame is 19.2, cut to 19 frames; by then the scale must be exactly 1.
    Step(static_cast<int>(0.3f / kFrame));
    EXPECT_EQ(card->localScale().x, 1) << panel->name;
  }
}

TEST_F(Puzzle1010Ui, QuitGameHidesTheBannerTheCustomAdAndThePanel) {
  LoadScene();
  // Game over comes first so that there is a custom ad and an open panel for quitting to hide.
  ui->GameOver();
  ui->QuitGame();
  EXPECT_EQ(host->bannersHidden, 1);
  EXPECT_EQ(host->customAdsHidden, 1);
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
}

struct SoundCase {
  const char* name;
  int stored;
  float volume;
};

class Puzzle1010Sound : public Puzzle1010Ui, public testing::WithParamInterface<SoundCase> {};

TEST_P(Puzzle1010Sound, TheSoundSwitchSetsTheVolumeOfTheFourGameSounds) {
  PlayerPrefs::SetInt("sound_enabled", GetParam().stored);
  LoadScene();
  for (AudioSource* source : {ui->addScore.Get(), ui->eleAudio.Get(), ui->loseAudio.Get(), ui->winAudio.Get()}) {
    // Stops the test before a missing source is dereferenced in the checks below.
    ASSERT_TRUE(source);
    EXPECT_EQ(source->volume, GetParam().volume);
    EXPECT_TRUE(source->clip);
  }
}

// The stored number acts as a switch and not as a level: 7 gives volume 1, not 7.
INSTANTIATE_TEST_SUITE_P(Cases, Puzzle1010Sound,
                         testing::Values(SoundCase{"OffIsSilent", 0, 0}, SoundCase{"OnIsFull", 1, 1},
                                         SoundCase{"OddValuesStayInRange", 7, 1}),
                         [](const testing::TestParamInfo<SoundCase>& tc) { return std::string(tc.param.name); });

TEST_F(Puzzle1010Test, TheGameRunsWithoutAHostBridge) {
  // Built on the base fixture, which creates no bridge; this also catches one left behind by
  // another test.
  ASSERT_EQ(ADSDK::Ins, nullptr);
  LoadScene();
  ui->OnClickFuHuoFree();
  ui->GameOver();
  ui->QuitGame();
  EXPECT_FALSE(ui->gameOverPanel->activeSelf());
}

}  // namespace
}  // namespace mg::test
