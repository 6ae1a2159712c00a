// Sources on the silent device: what played, when it stops, and how the log reads.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include <sstream>

#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_install.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/mixer_audio_device.h"
#include "runtime/automation/script_runner.h"
#include "runtime/engine_fixture.h"
#include "runtime/log.h"

namespace mg::test {
namespace {

// A silent clip of the given length.
PcmClip Silence(float seconds, int channels = 1) {
  PcmClip pcm;
  pcm.channels = channels;
  pcm.samples.assign(static_cast<size_t>(seconds * PcmClip::kSampleRate) * channels, 0);
  return pcm;
}

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    audio = InstallAudio(engine);
    speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
  }
  ~AudioSourceTest() override { AudioClips::Clear(); }

  AudioSystem* audio = nullptr;
  AudioSource* speaker = nullptr;
  std::shared_ptr<AudioClip> half = AudioClip::Create("blip", Silence(0.5f));
};

TEST_F(AudioSourceTest, HeadlessDeviceIsSilentButKeepsTheLog) {
  ASSERT_TRUE(audio->silent());
  speaker->volume = 0.8f;
  speaker->clip = half;
  Frames(3);
  speaker->Play();
  ASSERT_EQ(audio->playLog().size(), 1u);
  const SoundPlay& p = audio->playLog()[0];
  EXPECT_EQ(p.clip, "blip");
  EXPECT_EQ(p.source, "Speaker");
  EXPECT_FLOAT_EQ(p.volume, 0.8f);
  EXPECT_FALSE(p.oneShot);
  EXPECT_EQ(p.frame, 3u);
  EXPECT_NEAR(p.time, 3.0 / 60, 1e-6);
}

TEST_F(AudioSourceTest, ClipStopsPlayingOnceItsLengthHasPassedInUnscaledTime) {
  speaker->clip = half;
  speaker->Play();
  Time::SetTimeScale(0);  // sound keeps going while the game is paused
  Frames(29);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_NEAR(speaker->time(), 29.0f / 60, 1e-4);
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsWhileOneShotEnds) {
  speaker->clip = half;
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(AudioClip::Create("click", Silence(0.1f)), 0.5f);
  ASSERT_EQ(audio->playLog().size(), 2u);
  EXPECT_TRUE(audio->playLog()[1].oneShot);
  EXPECT_FLOAT_EQ(audio->playLog()[1].volume, 0.5f);
  Frames(45);  // 0.75 s: the one-shot is over, the loop is a quarter into its second pass
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 1u);
  EXPECT_NEAR(speaker->time(), 0.25f, 1e-3);
  speaker->Stop();
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipWhereItIs) {
  speaker->clip = half;
  speaker->Play();
  Frames(6);
  speaker->Pause();
  Frames(60);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_NEAR(speaker->time(), 0.1f, 1e-4);
  speaker->UnPause();
  Frames(23);
  EXPECT_TRUE(speaker->isPlaying());
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisableStops) {
  AudioClips::Register("Audios/spawn", [] { return Silence(1); });
  GameObject* obj = GameObject::Create("Music");
  auto* music = obj->AddComponent<AudioSource>();
  EXPECT_FALSE(music->isPlaying());  // no clip yet
  music->clip = AudioClips::Load("Audios/spawn");
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio->playLog().back().clip, "spawn");
  EXPECT_EQ(audio->playLog().back().clipPath, "Audios/spawn");
  obj->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, RegistryMakesEachClipOnceAndReportsUnknownPaths) {
  int made = 0;
  AudioClips::Register("Sounds/Button", [&made] { ++made; return Silence(0.2f, 2); });
  auto a = AudioClips::Load("Sounds/Button");
  auto b = AudioClips::Load("Sounds/Button");
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_NEAR(a->length(), 0.2f, 1e-4);
  EXPECT_EQ(a->channels(), 2);
  LogCapture capture;
  EXPECT_EQ(AudioClips::Load("Sounds/None"), nullptr);
  EXPECT_TRUE(capture.ContainsError("no clip at \"Sounds/None\""));
}

// A session visits every game: the made clips stay within the budget however many there were,
// the one just loaded and those a source still plays are kept, and one let go comes back the same.
TEST_F(AudioSourceTest, MadeClipsStayWithinTheirBudgetAndComeBackWhenLoadedAgain) {
  auto tone = [](int i) {
    PcmClip pcm = Silence(1.5f);  // 132300 bytes
    for (size_t k = 0; k < pcm.samples.size(); k += 97) pcm.samples[k] = static_cast<int16_t>(100 * i + 1);
    return pcm;
  };
  int made = 0;
  for (int i = 0; i < 60; ++i)
    AudioClips::Register("Sounds/tone" + std::to_string(i), [&made, tone, i] { ++made; return tone(i); });
  const uint64_t first = AudioClips::Load("Sounds/tone0")->pcm().Hash();
  speaker->clip = AudioClips::Load("Sounds/tone1");
  for (int i = 2; i < 60; ++i) {
    ASSERT_NE(AudioClips::Load("Sounds/tone" + std::to_string(i)), nullptr);
    EXPECT_LE(AudioClips::heldBytes(), AudioClips::kKeptBytes) << "after clip " << i;
  }
  EXPECT_EQ(made, 60);
  // The latest is kept; the one the speaker holds is the same clip when loaded again.
  AudioClips::Load("Sounds/tone59");
  EXPECT_EQ(made, 60);
  EXPECT_EQ(AudioClips::Load("Sounds/tone1"), speaker->clip);
  // The first was let go long ago: made again, the same sound.
  EXPECT_EQ(AudioClips::Load("Sounds/tone0")->pcm().Hash(), first);
  EXPECT_EQ(made, 61);
}

// The worker waits for the test's go, so "still being made" is a state the test holds, not a race.
TEST_F(AudioSourceTest, APrefetchedClipIsMadeOnceOnAWorkerAndLoadWaitsForIt) {
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  std::atomic<int> made{0};
  std::atomic<bool> onWorker{false};
  const std::thread::id main = std::this_thread::get_id();
  AudioClips::Register("Music/test", [&, started] {
    started.wait();
    onWorker = std::this_thread::get_id() != main;
    ++made;
    return Silence(0.5f);
  });
  AudioClips::Prefetch("Music/test");
  AudioClips::Prefetch("Music/test");  // already being made
  EXPECT_TRUE(AudioClips::Pending("Music/test"));
  go.set_value();
  auto clip = AudioClips::Load("Music/test");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
  EXPECT_FALSE(AudioClips::Pending("Music/test"));
  AudioClips::Prefetch("Music/test");  // made: nothing to do
  EXPECT_EQ(AudioClips::Load("Music/test"), clip);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(onWorker);
  AudioClips::Prefetch("Music/none");
  EXPECT_FALSE(AudioClips::Pending("Music/none"));
}

TEST_F(AudioSourceTest, MalformedPcmGivesASilentEmptyClip) {
  PcmClip bad;
  bad.channels = 0;
  bad.samples = {1, 2, 3};
  auto clip = AudioClip::Create("bad", bad);
  EXPECT_EQ(clip->length(), 0);
  speaker->clip = clip;
  speaker->Play();
  Frames(1);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioSourceTest, ExpectSoundChecksWhatPlayedSinceTheScriptStarted) {
  speaker->clip = half;
  speaker->Play();  // before the script: does not count
  auto run = [&](const std::string& script) {
    std::ostringstream out;
    ScriptRunner runner(engine, out, 60);
    InstallAudioCommands(runner);
    runner.AddCommand("beep", [&](ScriptRunner&, const ScriptLine&) {
      speaker->PlayOneShot(AudioClips::Load("Audios/bomb"));
      return ScriptOutcome::Ok();
    });
    std::istringstream in(script);
    return runner.Run(in);
  };
  AudioClips::Register("Audios/bomb", [] { return Silence(0.1f); });
  EXPECT_EQ(run("expect sound blip\n"), 1);
  EXPECT_EQ(run("beep\nexpect sound bomb\nexpect sound Audios/bomb\n"), 0);
  EXPECT_EQ(run("expect sound\n"), 2);
}

// An hour of play starts tens of thousands of sounds: the log keeps only the latest, while
// a script still learns that a clip played long ago, after it started.
TEST_F(AudioSourceTest, PlayLogStaysBoundedAndExpectSoundStillSeesEarlyClips) {
  AudioClips::Register("Audios/bomb", [] { return Silence(0.1f); });
  std::ostringstream out;
  ScriptRunner runner(engine, out, 60);
  InstallAudioCommands(runner);
  speaker->PlayOneShot(AudioClips::Load("Audios/bomb"));
  speaker->clip = half;
  for (int i = 0; i < 10000; ++i) speaker->Play();
  EXPECT_LE(audio->playLog().size(), 2 * AudioSystem::kPlayLogLimit);
  EXPECT_EQ(audio->playCount(), 10001u);
  EXPECT_EQ(audio->playLog().back().clip, "blip");
  std::istringstream in("expect sound Audios/bomb\nexpect sound blip\n");
  EXPECT_EQ(runner.Run(in), 0) << out.str();
}

// What a device was told, in order.
class RecordingDevice final : public AudioDevice {
 public:
  explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
  bool IsSilent() const override { return false; }
  void ReserveChannels(int count) override { calls_.push_back("reserve " + std::to_string(count)); }
  void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float) override {
    calls_.push_back("play " + std::to_string(channel) + " " + clip->name() + (loop ? " loop" : ""));
  }
  void Stop(int channel) override { calls_.push_back("stop " + std::to_string(channel)); }
  void Pause(int channel) override { calls_.push_back("pause " + std::to_string(channel)); }
  void Resume(int channel) override { calls_.push_back("resume " + std::to_string(channel)); }
  void SetVolume(int, float) override {}

 private:
  std::vector<std::string>& calls_;
};

TEST_F(AudioSourceTest, VoicesCarryOverToADeviceOpenedWhileTheyPlay) {
  auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
  music->playOnAwake = false;
  music->loop = true;
  music->clip = AudioClip::Create("loop", Silence(2));
  music->Play();
  speaker->clip = half;
  speaker->Play();
  speaker->Pause();
  Frames(1);
  std::vector<std::string> calls;
  audio->SwitchDevice(std::make_unique<RecordingDevice>(calls));
  EXPECT_FALSE(audio->silent());
  EXPECT_EQ(calls, (std::vector<std::string>{"reserve 2", "play 0 loop loop", "play 1 blip", "pause 1"}));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio->playLog().size(), 2u) << "carried over, not started again";
  speaker->UnPause();
  EXPECT_EQ(calls.back(), "resume 1");
  audio->SwitchDevice(nullptr);
  EXPECT_FALSE(audio->silent()) << "no device to switch to: the current one stays";
  audio->SwitchDevice(std::make_unique<SilentAudioDevice>());  // before calls goes
  EXPECT_EQ(calls.back(), "stop 1");
}

// In a window the sound device opens once the first frame is on screen; a sound started
// before then plays on it.
TEST(MixerAudioDevice, OpensAfterTheFirstFrameAndTakesOverWhatPlays) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path() / "data";
  config.headless = false;
  Engine engine(config);
  auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(engine));
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->clip = AudioClip::Create("loop", Silence(1));
  engine.RunFrame(1.0f / 60);
  source->Play();
  EXPECT_TRUE(audio->silent()) << "not opened during the first frame";
  engine.RunFrame(1.0f / 60);
  if (audio->silent()) GTEST_SKIP() << "no audio driver here";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio->playLog().size(), 1u);
}

// The mixer path with SDL's dummy driver (the test environment sets it): clips convert to the
// device format (or, already in it, play their own samples) with the same clock and log as the
// silent device.
TEST(MixerAudioDevice, PlaysThroughTheDeviceOnTheSameClock) {
  TempDir dir;
  EngineConfig config;
  config.dataDir = dir.path() / "data";
  config.headless = false;
  Engine engine(config);
  auto device = MixerAudioDevice::Open();
  if (!device) GTEST_SKIP() << "no audio driver here";
  LogCapture capture;
  auto* audio = engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
  ASSERT_FALSE(audio->silent());
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  PcmClip pcm = Silence(0.25f);
  pcm.sampleRate = 22050;  // needs resampling to the device's rate
  source->clip = AudioClip::Create("low", pcm);
  source->Play();
  source->PlayOneShot(AudioClip::Create("stereo", Silence(0.1f, 2)));
  source->PlayOneShot(AudioClip::Create("native", Silence(0.1f)));
  for (int i = 0; i < 29; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  for (int i = 0; i < 2; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->playLog().size(), 3u);
  EXPECT_TRUE(capture.entries().empty()) << capture.entries().front().text;
}

}  // namespace
}  // namespace mg::test
