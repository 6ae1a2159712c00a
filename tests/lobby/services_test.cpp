/*
 * Exercises the lobby's coins, music and sound effects through a running scene and checks what
 * they leave behind: stored preferences, on-screen text, log lines and the audio play log. The
 * coin tests change the balance through the shared instance and compare the stored value with what
 * a subscribed listener heard. The audio tests pump frames by hand, because a clip may be
 * requested in one frame and start only in a later one. LobbyStartTest loads the lobby itself so
 * that its first frames can be observed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <future>

#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/play_sound.h"
#include "lobby/sound_manager.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/log.h"
#include "runtime/synth/music.h"
#include "tests/lobby/lobby_fixture.h"

namespace mg::test {
namespace {

TEST_F(LobbyTest, CoinsNeverGoBelowZeroAndTheListenerHearsEveryChange) {
  std::vector<int> heard;
  CoinsSystem::Instance().Subscribe([&](int c) { heard.push_back(c); });
  // The balance starts at 200, so the listener hears 200 + 50 = 250; spending 1000 from that stops
  // at 0 instead of reaching -750.
  CoinsSystem::Instance().BuyCoins(50);
  CoinsSystem::Instance().SpendCoins(1000);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 0);
  EXPECT_EQ(heard, (std::vector<int>{250, 0}));
  // The listener holds a reference to a local vector, so it must be dropped before the test
  // returns.
  CoinsSystem::Instance().Unsubscribe();
}

// The member pointer lets one test body cover both BuyCoins and SpendCoins.
struct NegativeCoins {
  const char* name;
  void (CoinsSystem::*op)(int);
  int amount;
  // gtest prints the case by its name, never as raw bytes.
  friend void PrintTo(const NegativeCoins& c, std::ostream* os) { *os << c.name; }
};

class NegativeCoinAmounts : public LobbyTest, public testing::WithParamInterface<NegativeCoins> {};

TEST_P(NegativeCoinAmounts, AreRefusedWithALoggedErrorAndChangeNothing) {
  PlayerPrefs::SetInt("num_coins", 0);
  // A balance is never below zero, so -1 can only mean that the listener was not called. A buy of
  // -50 cut off at 0 would leave the same stored balance, and this value tells the two apart.
  int heard = -1;
  CoinsSystem::Instance().Subscribe([&](int c) { heard = c; });
  LogCapture log;
  (CoinsSystem::Instance().*GetParam().op)(GetParam().amount);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins", -1), 0);
  EXPECT_EQ(heard, -1) << "nothing changed, so the listener hears nothing";
  EXPECT_TRUE(log.ContainsError("coins: refusing"));
  CoinsSystem::Instance().Unsubscribe();
}

// INT_MIN is listed because its negation does not fit in an int, so a check that flips the sign
// first would fail on it.
INSTANTIATE_TEST_SUITE_P(Amounts, NegativeCoinAmounts,
                         testing::Values(NegativeCoins{"BuyMinusFifty", &CoinsSystem::BuyCoins, -50},
                                         NegativeCoins{"BuyIntMin", &CoinsSystem::BuyCoins, INT_MIN},
                                         NegativeCoins{"SpendMinusOne", &CoinsSystem::SpendCoins, -1},
                                         NegativeCoins{"SpendIntMin", &CoinsSystem::SpendCoins, INT_MIN}),
                         [](const testing::TestParamInfo<NegativeCoins>& c) { return std::string(c.param.name); });

TEST_F(LobbyTest, TheCoinCounterGroupsThousands) {
  // Buying the difference lands on exactly 1234567 whatever the starting balance; spending 1234568
  // - 1000 = 1233568 then leaves 999, which needs no separator.
  CoinsSystem::Instance().BuyCoins(1234567 - CoinsSystem::Instance().coins());
  EXPECT_EQ(Script("frames 1\nexpect text coinText 1,234,567\n"), 0) << scriptOutput;
  CoinsSystem::Instance().SpendCoins(1234567 - 999);
  EXPECT_EQ(Script("frames 1\nexpect text coinText 999\n"), 0) << scriptOutput;
}

TEST_F(LobbyTest, MusicChangesOnlyForANewClipAndHonoursTheSwitch) {
  BackgroundMusic* music = BackgroundMusic::instance;
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->currentIndex(), 0);  // the lobby started its music
  auto* source = music->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  PlayerPrefs::SetInt("music_enabled", 0);
  music->ChangeBGMAudio(0);  // already current: nothing changes, it keeps playing
  EXPECT_TRUE(source->isPlaying());
  // A new clip is where the switch takes effect: the index moves on, but the source is muted and
  // stopped.
  music->ChangeBGMAudio(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->mute);
  // The overload taking a scene name selects index 0 for LevelScene, seen here as a move back from
  // 1.
  music->ChangeBGMAudio("LevelScene");
  EXPECT_EQ(music->currentIndex(), 0);
}

// The lobby's first frame goes on screen before any sound is synthesised; what it asked for
// then is made on demand afterwards and plays, never dropped.
class LobbyStartTest : public LobbyTest {
 protected:
  // Skips the inherited SetUp, so each test installs the game and loads the lobby at a moment it
  // chooses.
  void SetUp() override {}
  // Runs once the test body has ended, when the counter captured by the bgm0 factory is already
  // gone.
  ~LobbyStartTest() override { AudioClips::Clear(); }
};

TEST_F(LobbyStartTest, TheLobbyMusicIsMadeAfterTheFirstFrameAndStillPlays) {
  AppOptions options;
  options.host = "none";
  InstallGame(engine, options);
  int made = 0;
  // Registered after InstallGame and before LoadScene, so the lobby's own request for its music
  // reaches this counting factory.
  AudioClips::Register("Music/bgm0", [&made] {
    ++made;
    return MakeMusicLoop(0);
  });
  engine.LoadScene("Lobby");
  Frames(1);
  ASSERT_NE(BackgroundMusic::instance, nullptr);
  EXPECT_EQ(BackgroundMusic::instance->currentIndex(), 0);
  EXPECT_EQ(made, 0) << "nothing is synthesised before the first frame is shown";
  auto* source = BackgroundMusic::instance->GetComponent<AudioSource>();
  EXPECT_FALSE(source->isPlaying());
  // The second frame makes the clip exactly once and starts it, with no further request from the
  // test.
  Frames(1);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(AudioSystem::Current()->PlayedSince("Music/bgm0", 0));
}

TEST_F(LobbyStartTest, AnEffectPlayedBeforeAnyIsMadeIsMadeThenAndPlays) {
  AppOptions options;
  options.host = "none";
  InstallGame(engine, options);
  engine.LoadScene("Lobby");
  Frames(1);
  ASSERT_NE(SoundManager::instance, nullptr);
  // No frame runs between this call and the check, so the clip has to be made and logged within
  // the call itself.
  ASSERT_TRUE(SoundManager::instance->PlaySound("coin"));
  EXPECT_TRUE(AudioSystem::Current()->PlayedSince("Sounds/coin", 0));
}

TEST_F(LobbyTest, MusicStillBeingMadeStartsOnceItIsReady) {
  BackgroundMusic* music = BackgroundMusic::instance;
  ASSERT_NE(music, nullptr);
  auto* source = music->GetComponent<AudioSource>();
  // The promise holds the factory back until the test releases it; a shared_future is used because
  // the lambda, and any copy of it, must be copyable.
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  AudioClips::Register("Music/bgm2", [started] {
    started.wait();
    return MakeMusicLoop(2);
  });
  AudioClips::Prefetch("Music/bgm2");
  music->ChangeBGMAudio(2);
  EXPECT_FALSE(source->isPlaying()) << "the lobby's loop stops; the new one is not made yet";
  Frames(3);
  EXPECT_FALSE(source->isPlaying());
  // Must come before Load: Load waits for the worker, and the worker waits for this promise, so
  // the other order would hang.
  go.set_value();
  AudioClips::Load("Music/bgm2");  // waits for the worker
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, AudioClips::Load("Music/bgm2"));
}

// The switch used to click when turned off and stay silent when turned on.
TEST_F(LobbyTest, RegressionTheSoundSwitchClicksWhenTurnedOnAndNotWhenTurnedOff) {
  ASSERT_EQ(Script("open Popups/SettingsPopup\nwait 0.5\n"), 0) << scriptOutput;
  AudioSystem* audio = AudioSystem::Current();
  ASSERT_TRUE(audio);
  auto clicks = [audio] {
    int n = 0;
    for (const SoundPlay& play : audio->playLog()) n += play.clip == "button_click";
    return n;
  };
  // Drops whatever was played while the popup opened, so that only the switch's own clicks are
  // counted.
  audio->ClearPlayLog();
  ASSERT_EQ(Script("click soundToggle\nframes 2\n"), 0) << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 0);
  EXPECT_EQ(clicks(), 0);
  ASSERT_EQ(Script("click soundToggle\nframes 2\n"), 0) << scriptOutput;
  EXPECT_EQ(PlayerPrefs::GetInt("sound_enabled", -1), 1);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(LobbyTest, SoundsPlayOnlyWhenSwitchedOnAndUnknownNamesAreLogged) {
  LogCapture log;
  // The logged name shows that the lookup was reached; with the switch off the same call leaves no
  // such line, so it stops before the lookup.
  PlaySound::Play("no_such_sound");
  EXPECT_TRUE(log.Contains("不包含当前音效no_such_sound"));
  PlayerPrefs::SetInt("sound_enabled", 0);
  log.Clear();
  PlaySound::Play("no_such_sound");
  EXPECT_FALSE(log.Contains("不包含当前音效"));
}

}  // namespace
}  // namespace mg::test
