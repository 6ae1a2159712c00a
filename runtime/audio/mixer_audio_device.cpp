/*
 * Plays clips on SDL2_mixer channels and owns the chunks the mixer reads from. Open starts SDL
 * audio and the mixer, then records the format the device really has, and ChunkFor converts clips
 * to it where they differ. Chunks are cached by clip address; the entry holds the clip too, so
 * that address cannot pass to another clip while the entry lives. Play clears out unused entries
 * before it looks up its own, so the cache shrinks only when a sound is started.
 */
#include "runtime/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "runtime/audio/audio_clip.h"
#include "runtime/log.h"

namespace mg {
namespace {

constexpr int kFrequency = 44100;
// Every sound the game makes is mono: mixing in mono lets a chunk play the clip's own samples
// (SDL spreads them over the device's channels), where stereo held a converted copy of each.
constexpr int kChannels = 1;
constexpr int kChunkFrames = 1024;

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
  // On the failed paths below this object is destroyed with frequency_ still 0, which tells the
  // destructor that no mixer was opened.
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogError(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
      return nullptr;
    }
    // Only a subsystem started here is shut down by the destructor; one that was already running
    // belongs to someone else.
    device->ownsAudioSubsystem_ = true;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
    LogError(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
    // The audio subsystem stays up until SDL_Quit: quitting it now joins SDL's device-watch
    // thread, which sleeps 100 ms at a time, and would hold up the first frame for as long.
    device->ownsAudioSubsystem_ = false;
    return nullptr;
  }
  // The device may have opened with other values than those asked for, so the real ones are read
  // back for the conversions.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  device->frequency_ = frequency;
  device->format_ = format;
  device->channels_ = channels;
  device->ReserveChannels(16);
  return device;
}

MixerAudioDevice::~MixerAudioDevice() {
  if (frequency_ == 0) return;
  // The order matters: -1 halts every channel, then the chunks can be freed, and the mixer closes
  // last.
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks_)
    if (cached.chunk) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::ReserveChannels(int count) {
  // Never shrinks, because SDL_mixer stops and drops the channels above a smaller count.
  if (count <= allocated_) return;
  allocated_ = Mix_AllocateChannels(count);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  // The entry is made before the conversion, so an empty clip or one that fails is remembered with
  // a null chunk and not tried or logged again while the entry stays.
  CachedChunk& cached = chunks_[clip.get()];
  cached.clip = clip;
  const PcmClip& pcm = clip->pcm();
  if (pcm.IsEmpty()) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    LogError("audio: cannot convert clip \"" + clip->name() + "\" (" + SDL_GetError() + ")");
    return nullptr;
  }
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  // The mixer only reads a chunk's samples, and cached.clip keeps them alive as long as it.
  auto* data = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm.samples.data()));
  int length = bytes;
  if (cvt.needed) {
    // SDL converts in place and may need len_mult times the input while it works: 2000 bytes at a
    // len_mult of 2 take a buffer of 4000. len_cvt then gives the size of the result.
    cached.data.resize(static_cast<size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::memcpy(cached.data.data(), pcm.samples.data(), static_cast<size_t>(bytes));
    cvt.buf = cached.data.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
      LogError("audio: cannot convert clip \"" + clip->name() + "\" (" + SDL_GetError() + ")");
      return nullptr;
    }
    length = cvt.len_cvt;
    cached.data.resize(static_cast<size_t>(length));
    data = cached.data.data();
  }
  // The chunk points at these bytes without copying them, so the cache entry has to outlive it.
  cached.chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(length));
  if (!cached.chunk) LogError("audio: no chunk for clip \"" + clip->name() + "\" (" + Mix_GetError() + ")");
  return cached.chunk;
}

void MixerAudioDevice::DropUnusedChunks() {
  std::set<Mix_Chunk*> playing;
  // Mix_Playing counts a paused channel as playing, so a paused sound keeps its chunk.
  for (int channel = 0; channel < allocated_; ++channel)
    if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // A use count of 1 means that only this cache holds the clip.
    if (it->second.clip.use_count() > 1 || (it->second.chunk && playing.count(it->second.chunk))) {
      ++it;
      continue;
    }
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

void MixerAudioDevice::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (!clip || channel < 0 || channel >= allocated_) return;
  DropUnusedChunks();
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  // A channel keeps the volume of its last sound, so the new one is set before the chunk starts.
  SetVolume(channel, volume);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
    LogError("audio: cannot play \"" + clip->name() + "\" (" + Mix_GetError() + ")");
}

void MixerAudioDevice::Stop(int channel) {
  // The range check matters beyond bad indexes: SDL_mixer takes -1 as every channel, here and in
  // the pause, resume and volume calls.
  if (channel >= 0 && channel < allocated_) Mix_HaltChannel(channel);
}
void MixerAudioDevice::Pause(int channel) {
  if (channel >= 0 && channel < allocated_) Mix_Pause(channel);
}
void MixerAudioDevice::Resume(int channel) {
  if (channel >= 0 && channel < allocated_) Mix_Resume(channel);
}
void MixerAudioDevice::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= allocated_) return;
  // Maps 0..1 onto SDL_mixer's 0..128, so 0.5 becomes 64. The clamp also keeps out negative
  // values, which would only query the volume.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace mg
