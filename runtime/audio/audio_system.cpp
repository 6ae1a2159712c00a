/*
 * Keeps one voice per playing or paused clip and moves it along by the engine's unscaled clock, so
 * the end of a clip is decided here and not by the device. Play, Stop and SetPaused change the
 * voice list and pass the same change to the device by channel number. BeginFrame then moves
 * positions on and ends or wraps voices, and EndFrame sends the volumes that changed. A voice
 * names its source by id and resolves it again on use, so the voice of a destroyed source is found
 * and ended in the next pass.
 */
#include "runtime/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_source.h"
#include "runtime/audio/mixer_audio_device.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {
namespace {

AudioSystem* g_current = nullptr;

// Keeps device_ from being null at the start; SwitchDevice ignores null too, so the other methods
// call it without a check.
std::unique_ptr<AudioDevice> SilentUnlessGiven(std::unique_ptr<AudioDevice> given) {
  return given ? std::move(given) : std::make_unique<SilentAudioDevice>();
}

}  // namespace

// mixerPending_ has to be declared before device_: it tests the device parameter, which device_'s
// initialiser then moves from.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine),
      // Finding and opening the sound device takes milliseconds (the driver probes the sound
      // servers): in a window it opens once the first frame is on screen.
      mixerPending_(!device && !engine.config().headless),
      device_(SilentUnlessGiven(std::move(device))),
      previous_(g_current) {
  g_current = this;
}

void AudioSystem::SwitchDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  for (const Voice& v : voices_) device_->Stop(v.channel);
  device_ = std::move(device);
  // Voices keep their channel numbers across the switch, so the new device needs as many channels
  // as were ever handed out, free ones included.
  device_->ReserveChannels(static_cast<int>(channelsInUse_.size()));
  // What plays goes on from the start on the new device: a frame or two late rather than lost.
  for (Voice& v : voices_) {
    v.sentVolume = VolumeOf(v);
    device_->Play(v.channel, v.clip, v.deviceLoops, v.sentVolume);
    // Play sets the channel sounding, so a paused voice has to be paused again after it.
    if (v.paused) device_->Pause(v.channel);
  }
}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) device_->Stop(v.channel);
  if (g_current == this) g_current = previous_;
}

// The shortcut through g_current holds only while that system belongs to the current engine;
// otherwise the engine's own systems are asked.
AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  if (g_current && &g_current->engine_ == engine) return g_current;
  return engine->GetSystem<AudioSystem>();
}

void AudioSystem::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

// The source's part is clamped before the master volume applies: volume 0.8 at scale 2 gives 1,
// and a master of 0.5 makes that 0.5. A muted voice gets 0 but keeps its channel and its time.
float AudioSystem::VolumeOf(const Voice& v) const {
  auto* source = static_cast<AudioSource*>(Object::Resolve(v.source));
  if (!source || source->mute) return 0;
  return std::clamp(source->volume * v.volumeScale, 0.0f, 1.0f) * masterVolume_;
}

// Hands out the lowest free channel, adds a new one while there are fewer than kMaxVoices, and
// after that takes one from a running voice. The caller must give the channel to a voice, since
// EndVoice is what frees it again.
int AudioSystem::TakeChannel() {
  auto free = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
  if (free == channelsInUse_.end() && channelsInUse_.size() >= static_cast<size_t>(kMaxVoices)) {
    // Every channel is busy: the oldest one-shot gives way (or the oldest voice of all).
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    // Play appends and EndVoice keeps the order, so the first match is the oldest, and index 0 is
    // the oldest voice of all.
    size_t victim = oldest == voices_.end() ? 0 : static_cast<size_t>(oldest - voices_.begin());
    int channel = voices_[victim].channel;
    EndVoice(victim);
    // EndVoice has just marked the channel free; it passes straight to the caller, so it is marked
    // again.
    channelsInUse_[channel] = true;
    return channel;
  }
  if (free == channelsInUse_.end()) {
    channelsInUse_.push_back(false);
    free = channelsInUse_.end() - 1;
    device_->ReserveChannels(static_cast<int>(channelsInUse_.size()));
  }
  *free = true;
  return static_cast<int>(free - channelsInUse_.begin());
}

// Erasing moves the later voices down by one and ends the life of v. Loops that call this run from
// the back, so that no voice is skipped.
void AudioSystem::EndVoice(size_t index) {
  Voice& v = voices_[index];
  device_->Stop(v.channel);
  if (v.channel >= 0 && v.channel < static_cast<int>(channelsInUse_.size())) channelsInUse_[v.channel] = false;
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::Play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale) {
  const std::string& owner = source.gameObject()->name;
  if (!clip) {
    LogError("audio: \"" + owner + "\" has no clip to play");
    return;
  }
  // A source has at most one main voice, so the earlier one ends first; its one-shots play on.
  if (!oneShot) {
    for (size_t i = voices_.size(); i-- > 0;)
      if (voices_[i].source == source.GetId() && !voices_[i].oneShot) EndVoice(i);
  }
  Voice v;
  v.source = source.GetId();
  v.clip = clip;
  v.oneShot = oneShot;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.deviceLoops = !oneShot && source.loop;
  v.startFrame = engine_.time().frameCount;
  v.channel = TakeChannel();
  v.sentVolume = VolumeOf(v);
  device_->Play(v.channel, clip, v.deviceLoops, v.sentVolume);
  voices_.push_back(v);

  SoundPlay record;
  record.time = engine_.time().unscaledTime;
  record.frame = engine_.time().frameCount;
  record.clip = clip->name();
  record.clipPath = clip->path();
  record.source = owner;
  // Mute and the master volume are left out here, unlike in sentVolume; mute has its own field in
  // the record.
  record.volume = std::clamp(source.volume * v.volumeScale, 0.0f, 1.0f);
  record.oneShot = oneShot;
  record.loop = v.deviceLoops;
  record.muted = source.mute;
  ++playCount_;
  lastStart_[record.clip] = playCount_;
  if (!record.clipPath.empty()) lastStart_[record.clipPath] = playCount_;
  // Drops the older half at once, so trimming costs nothing per start.
  if (log_.size() >= 2 * kPlayLogLimit) log_.erase(log_.begin(), log_.end() - kPlayLogLimit);
  log_.push_back(std::move(record));
}

// since is an earlier playCount(). With since at 5, a clip last started as the 5th start gives
// false, and one started as the 6th gives true.
bool AudioSystem::PlayedSince(const std::string& nameOrPath, uint64_t since) const {
  auto it = lastStart_.find(nameOrPath);
  return it != lastStart_.end() && it->second > since;
}

void AudioSystem::Stop(const AudioSource& source) {
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == source.GetId()) EndVoice(i);
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
  for (Voice& v : voices_) {
    // Voices already in the wanted state are passed over, so the device is not told twice.
    if (v.source != source.GetId() || v.paused == paused) continue;
    v.paused = paused;
    if (paused) device_->Pause(v.channel);
    else device_->Resume(v.channel);
  }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source.GetId() && !v.paused; });
}

// A paused main voice still reports the position it was held at.
float AudioSystem::MainTime(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.source == source.GetId() && !v.oneShot) return static_cast<float>(v.position);
  return 0;
}

void AudioSystem::BeginFrame() {
  if (mixerPending_ && engine_.time().frameCount >= 2) {
    mixerPending_ = false;
    SwitchDevice(MixerAudioDevice::Open());
  }
  const double dt = engine_.time().unscaledDeltaTime;
  const uint64_t frame = engine_.time().frameCount;
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    auto* source = static_cast<AudioSource*>(Object::Resolve(v.source));
    if (!source) {
      EndVoice(i);
      continue;
    }
    // A voice started earlier in this frame's step 1 has not played yet.
    if (v.paused || v.startFrame == frame) continue;
    v.position += dt;
    const double length = v.clip->length();
    if (v.position < length) continue;
    // The source's flag decides, not what the device was told, so a change of loop takes effect at
    // the end of the pass under way. A clip of zero length cannot loop, as fmod by 0 gives no
    // number.
    bool loops = !v.oneShot && source->loop && length > 0;
    if (!loops) {
      EndVoice(i);
      continue;
    }
    // Keeps the overshoot so that loops do not drift: 2.05 seconds into a clip of 2 becomes 0.05.
    v.position = std::fmod(v.position, length);
    if (!v.deviceLoops) {
      // Looping was switched on while it played once: the device starts it again, looping.
      v.deviceLoops = true;
      device_->Play(v.channel, v.clip, true, VolumeOf(v));
    }
  }
}

void AudioSystem::EndFrame() {
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    auto* source = static_cast<AudioSource*>(Object::Resolve(v.source));
    if (!source) {
      EndVoice(i);
      continue;
    }
    // Looping switched off: the pass under way is the last one.
    if (v.deviceLoops && !v.oneShot && !source->loop) v.deviceLoops = false;
    // Source volume, mute and master volume can change without a call to the device, so the result
    // is worked out again here and sent only when it differs from the last one sent.
    float volume = VolumeOf(v);
    if (volume != v.sentVolume) {
      v.sentVolume = volume;
      device_->SetVolume(v.channel, volume);
    }
  }
}

}  // namespace mg
