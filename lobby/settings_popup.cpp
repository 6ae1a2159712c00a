/*
 * Loads the three saved preferences into their toggles and writes each one back as 0 or 1 when its
 * change handler runs.
 */
#include "lobby/settings_popup.h"

#include "lobby/background_music.h"
#include "runtime/engine.h"
#include "runtime/ui_controls/toggle.h"

namespace mg {

void SettingsPopup::Awake() {
  // A key that was never stored reads as 1, so the switches start on. Setting without notifying
  // keeps this load from running the change handlers.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt("sound_enabled", 1) == 1);
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt("music_enabled", 1) != 0);
  if (notificationsToggle)
    notificationsToggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt("notifications_enabled", 1) == 1);
}

void SettingsPopup::OnSoundChanged(bool on) { PlayerPrefs::SetInt("sound_enabled", on ? 1 : 0); }

void SettingsPopup::OnMusicChanged(bool on) {
  PlayerPrefs::SetInt("music_enabled", on ? 1 : 0);
  if (BackgroundMusic::instance) BackgroundMusic::instance->ApplyMusicSwitch();
}

void SettingsPopup::OnNotificationsChanged(bool on) { PlayerPrefs::SetInt("notifications_enabled", on ? 1 : 0); }

}  // namespace mg
