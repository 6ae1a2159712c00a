#include <gtest/gtest.h>

#include "lobby/background_music.h"
#include "lobby/coins_system.h"
#include "lobby/play_sound.h"
#include "runtime/audio/audio_source.h"
#include "runtime/log.h"
#include "tests/lobby/lobby_fixture.h"

namespace mg::test {
namespace {

TEST_F(LobbyTest, CoinsNeverGoBelowZeroAndTheListenerHearsEveryChange) {
  std::vector<int> heard;
  CoinsSystem::Instance().Subscribe([&](int c) { heard.push_back(c); });
  CoinsSystem::Instance().BuyCoins(50);
  CoinsSystem::Instance().SpendCoins(1000);
  EXPECT_EQ(PlayerPrefs::GetInt("num_coins"), 0);
  EXPECT_EQ(heard, (std::vector<int>{250, 0}));
  CoinsSystem::Instance().Unsubscribe();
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
  music->ChangeBGMAudio(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->mute);
  music->ChangeBGMAudio("LevelScene");
  EXPECT_EQ(music->currentIndex(), 0);
}

TEST_F(LobbyTest, SoundsPlayOnlyWhenSwitchedOnAndUnknownNamesAreLogged) {
  LogCapture log;
  PlaySound::Play("no_such_sound");
  EXPECT_TRUE(log.Contains("不包含当前音效no_such_sound"));
  PlayerPrefs::SetInt("sound_enabled", 0);
  log.Clear();
  PlaySound::Play("no_such_sound");
  EXPECT_FALSE(log.Contains("不包含当前音效"));
}

}  // namespace
}  // namespace mg::test
