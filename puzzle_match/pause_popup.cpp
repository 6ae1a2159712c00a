/*
 * Builds the pause popup of a level as an engine template and wires its controls: the switches
 * show and change the sound settings, the close and resume buttons only close it, and giving up
 * calls the game's callback.
 */
#include "puzzle_match/pause_popup.h"

#include "lobby/settings_popup.h"
#include "lobby/sound_settings.h"
#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/toggle.h"

namespace mg::puzzlematch {

void PuzzleMatchPausePopup::Start() {
  Popup::Start();
  // Set without notifying, because showing the stored state must not run the change handlers as if
  // the player had flipped a switch.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(SoundSettings::SoundOn());
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(SoundSettings::MusicOn());
}

void PuzzleMatchPausePopup::OnGiveUpPressed() {
  if (decided_) return;
  // Set before the callback runs, so a second press, even one made from inside it, does not give
  // up twice. The popup leaves closing to the callback.
  decided_ = true;
  if (onGiveUp) onGiveUp();
}

namespace {

GameObject* BuildPause(Transform* parent) {
  auto* popup = ui::MakeRect(parent, "PuzzleMatchPausePopup", ui::Fill())->gameObject()->AddComponent<PuzzleMatchPausePopup>();
  // The buttons sit below the popup's own transform, so the raw pointer they capture belongs to
  // their parent.
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 980}, .title = "暂停", .onClose = [popup] { popup->Close(); }});
  popup->soundToggle = ui::MakeSwitchRow(frame, "soundToggle", "音效", 250, &SettingsPopup::OnSoundChanged);
  popup->musicToggle = ui::MakeSwitchRow(frame, "musicToggle", "音乐", 80, &SettingsPopup::OnMusicChanged);
  ui::MakeButton(frame, "resumeBtn", {.rect = ui::At({0, -130}, {560, 140}), .label = "继续游戏", .fontSize = 50,
                                      .icon = Icon::Play, .onClick = [popup] { popup->Close(); }});
  ui::MakeButton(frame, "giveUpBtn", {.rect = ui::At({0, -300}, {560, 130}), .label = "放弃本关", .fontSize = 46,
                                      .color = palette::kSecondaryButton, .onClick = [popup] { popup->OnGiveUpPressed(); }});
  return popup->gameObject();
}

}  // namespace

void RegisterPausePopup(Engine& engine) { engine.RegisterTemplate(kPausePopup, BuildPause); }

}  // namespace mg::puzzlematch
