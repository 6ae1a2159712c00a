/*
 * Shows the stored sound and music switches and passes one choice to the game.
 */
#include "lobby/pause_card.h"

#include "lobby/settings_popup.h"
#include "lobby/sound_settings.h"
#include "runtime/ui_controls/toggle.h"

namespace mg {

void PauseCard::Awake() {
  // Set without notifying, so showing the stored state doesn't count as a change.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(SoundSettings::SoundOn());
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(SoundSettings::MusicOn());
}

void PauseCard::Resume() { Choose(onResume); }
void PauseCard::Restart() { Choose(onRestart); }
void PauseCard::Home() { Choose(onHome); }

void PauseCard::SoundChanged(bool on) {
  SettingsPopup::OnSoundChanged(on);
  if (onSoundChanged) onSoundChanged(on);
}

void PauseCard::MusicChanged(bool on) {
  SettingsPopup::OnMusicChanged(on);
  if (onMusicChanged) onMusicChanged(on);
}

void PauseCard::Choose(std::function<void()> choice) {
  if (chosen_ || isClosing()) return;
  // Set before Close and the callback, so a second tap, or one made from within them, does
  // nothing.
  chosen_ = true;
  Close();
  if (choice) choice();
}

}  // namespace mg
