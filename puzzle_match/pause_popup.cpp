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
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(SoundSettings::SoundOn());
  if (musicToggle) musicToggle->SetIsOnWithoutNotify(SoundSettings::MusicOn());
}

void PuzzleMatchPausePopup::OnGiveUpPressed() {
  if (decided_) return;
  decided_ = true;
  if (onGiveUp) onGiveUp();
}

namespace {

GameObject* BuildPause(Transform* parent) {
  auto* popup = ui::MakeRect(parent, "PuzzleMatchPausePopup", ui::Fill())->gameObject()->AddComponent<PuzzleMatchPausePopup>();
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 980}, .title = "暂停", .onClose = [popup] { popup->Close(); }});
  struct Row {
    const char* label;
    const char* name;
    Toggle** field;
    void (*onChanged)(bool);
  };
  const Row rows[] = {{"音效", "soundToggle", &popup->soundToggle, &SettingsPopup::OnSoundChanged},
                      {"音乐", "musicToggle", &popup->musicToggle, &SettingsPopup::OnMusicChanged}};
  float y = 250;
  for (const Row& row : rows) {
    ui::MakeText(frame, std::string(row.name) + "Label",
                 {.rect = ui::At({-170, y}, {360, 120}), .text = row.label, .fontSize = 56, .alignment = TextAnchor::MiddleLeft});
    *row.field = ui::MakeSwitch(frame, row.name, {.rect = ui::At({210, y}, {220, 110}), .onChanged = row.onChanged});
    y -= 170;
  }
  ui::MakeButton(frame, "resumeBtn", {.rect = ui::At({0, -130}, {560, 140}), .label = "继续游戏", .fontSize = 50,
                                      .icon = Icon::Play, .onClick = [popup] { popup->Close(); }});
  ui::MakeButton(frame, "giveUpBtn", {.rect = ui::At({0, -300}, {560, 130}), .label = "放弃本关", .fontSize = 46,
                                      .color = palette::kSecondaryButton, .onClick = [popup] { popup->OnGiveUpPressed(); }});
  return popup->gameObject();
}

}  // namespace

void RegisterPausePopup(Engine& engine) { engine.RegisterTemplate(kPausePopup, BuildPause); }

}  // namespace mg::puzzlematch
