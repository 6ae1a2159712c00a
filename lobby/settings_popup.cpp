/*
 * Shows the stored sound, music and notification choices on the popup's switches and writes each
 * change back at once.
 */
#include "lobby/settings_popup.h"

#include "lobby/background_music.h"
#include "lobby/sound_settings.h"
#include "runtime/engine.h"
#include "runtime/ui_controls/toggle.h"

namespace mg {

// Sets the switches without notifying, so opening the popup does not run their change listeners.
// Notifications default to on when nothing is stored.
void SettingsPopup::Awake() {
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(SoundSettings::SoundOn());
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(SoundSettings::MusicOn());
  if (notificationsToggle)
    notificationsToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt("notifications_enabled", 1) == 1);
}

void SettingsPopup::OnSoundChanged(bool on) { SoundSettings::SetSoundOn(on); }

void SettingsPopup::OnMusicChanged(bool on) {
  SoundSettings::SetMusicOn(on);
  // Runs after the store, so the new value is already in place when the player is told.
  if (BackgroundMusic::instance) BackgroundMusic::instance->ApplyMusicSwitch();
}

void SettingsPopup::OnNotificationsChanged(bool on) { PlayerPrefs::SetInt("notifications_enabled", on ? 1 : 0); }

}  // namespace mg
