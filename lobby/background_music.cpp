#include "lobby/background_music.h"

#include "lobby/sound_settings.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/audio/audio_source.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/synth/music.h"

namespace mg {

BackgroundMusic* BackgroundMusic::instance = nullptr;

namespace {

std::string MusicPath(int index) { return "Music/bgm" + std::to_string(index); }

// Nothing is synthesised before the first frame is on screen: a clip asked for during it is
// made in a later frame.
bool FirstFrameShown() { return Engine::Current().time().frameCount >= 2; }

// Adds the source on first use, so callers never get null.
AudioSource* SourceOf(Component* c) {
  auto* s = c->GetComponent<AudioSource>();
  return s ? s : c->gameObject()->AddComponent<AudioSource>();
}

}  // namespace

void BackgroundMusic::Awake() {
  instance = this;
  for (int i = 0; i < kMusicLoopCount; ++i)
    if (!AudioClips::Exists(MusicPath(i))) AudioClips::Register(MusicPath(i), [i] { return MakeMusicLoop(i); });
  AudioSource* source = SourceOf(this);
  source->playOnAwake = false;
  source->loop = true;
  source->volume = 0.6f;
}

void BackgroundMusic::Update() {
  if (!waiting_ || !FirstFrameShown()) return;
  // In a window the loop is made on a worker beside the game, playing once it is ready; without
  // threads (the browser) Load makes it here. Headless runs keep every step on the virtual clock.
  if (!Engine::Current().config().headless) AudioClips::Prefetch(MusicPath(current_));
  if (AudioClips::Pending(MusicPath(current_))) return;
  waiting_ = false;
  PlayCurrent();
}

void BackgroundMusic::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BackgroundMusic::ChangeBGMAudio(int index) {
  if (index < 0 || index >= kMusicLoopCount || index == current_) return;
  current_ = index;
  waiting_ = !FirstFrameShown() || AudioClips::Pending(MusicPath(index));
  if (!waiting_) {
    PlayCurrent();
    return;
  }
  AudioSource* source = SourceOf(this);
  source->Stop();
  source->clip = nullptr;
}

void BackgroundMusic::PlayCurrent() {
  SourceOf(this)->clip = AudioClips::Load(MusicPath(current_));
  ApplyMusicSwitch();
}

void BackgroundMusic::ChangeBGMAudio(const std::string& sceneName) {
  int index = sceneName.find("Level") != std::string::npos ? 0 : Random::Range(1, kMusicLoopCount);
  ChangeBGMAudio(index);
}

void BackgroundMusic::ApplyMusicSwitch() {
  AudioSource* source = SourceOf(this);
  if (!SoundSettings::MusicOn()) {
    source->mute = true;
    source->Stop();
  } else {
    source->mute = false;
    if (source->clip) source->Play();
  }
}

}  // namespace mg
