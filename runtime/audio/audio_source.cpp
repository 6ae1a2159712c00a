/*
 * Forwards playback calls to the current AudioSystem, which holds the voices with their positions
 * and pause state; the component itself keeps only settings. Starting a sound needs an active,
 * enabled source, and disabling or destroying the source ends its voices.
 */
#include "runtime/audio/audio_source.h"

#include "runtime/audio/audio_system.h"
#include "runtime/game_object.h"
#include "runtime/log.h"

namespace mg {
namespace {

// The system to play on; nullptr (logged once per engine-less run) when audio is not installed.
AudioSystem* System() {
  AudioSystem* system = AudioSystem::Current();
  static bool warned = false;
  if (!system && !warned) {
    warned = true;
    Log("audio: no audio system is installed; sources stay silent and keep no time");
  }
  return system;
}

}  // namespace

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    LogError("audio: cannot play the disabled source on \"" + name() + "\"");
    return;
  }
  if (AudioSystem* s = System()) s->Play(*this, clip, false, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    LogError("audio: cannot play the disabled source on \"" + name() + "\"");
    return;
  }
  // With oneShot set, the system leaves the main clip running and ignores the loop flag.
  if (AudioSystem* s = System()) s->Play(*this, oneShotClip, true, volumeScale);
}

void AudioSource::Stop() {
  // Uses Current() rather than System(), so stopping without an audio system logs nothing.
  if (AudioSystem* s = AudioSystem::Current()) s->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* s = AudioSystem::Current()) s->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* s = AudioSystem::Current()) s->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = AudioSystem::Current();
  return s && s->IsPlaying(*this);
}

float AudioSource::time() const {
  AudioSystem* s = AudioSystem::Current();
  return s ? s->MainTime(*this) : 0.0f;
}

void AudioSource::OnEnable() {
  // Without the clip test, a source with no clip set would log an error each time it is enabled.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// If OnDisable has already run, no voices are left and this changes nothing.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace mg
