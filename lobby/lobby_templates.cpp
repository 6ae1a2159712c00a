/*
 * Builds the shared popups in code and registers each builder under the path that callers open it
 * by. A builder makes a full-canvas root carrying the popup component, puts a framed panel in it,
 * adds the widgets, and stores in the component's fields those it needs later. Button callbacks
 * capture the raw popup pointer; the buttons sit under that popup's own root, so the two belong to
 * one object tree. Builders supply layout and default wording, while content such as an alert's
 * message is filled in by whoever opens the popup.
 */
#include "lobby/lobby_templates.h"

#include "lobby/alert_popup.h"
#include "lobby/buy_lives_popup.h"
#include "lobby/confirm_popup.h"
#include "lobby/pause_card.h"
#include "lobby/settings_popup.h"
#include "lobby/start_game_popup.h"
#include "lobby/widgets.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/toggle.h"

namespace mg {
namespace {

// The popup's root covers the canvas, so its frame centres on the screen.
template <class T>
T* MakePopupRoot(Transform* parent, const std::string& name) {
  // Returns the component rather than its object, so a builder can fill the popup's fields first
  // and hand back gameObject() at the end.
  return ui::MakeRect(parent, name, ui::Fill())->gameObject()->AddComponent<T>();
}

// The frame is given no onClose, so the 确定 button is the only way out wired here. bodyText starts
// without text; the lobby supplies it through SetText in its open callback.
GameObject* BuildAlert(Transform* parent) {
  auto* popup = MakePopupRoot<AlertPopup>(parent, "AlertPopup");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 640}, .title = "提示"});
  popup->bodyText = ui::MakeText(frame, "bodyText", {.rect = ui::At({0, 40}, {740, 300}), .fontSize = 52});
  ui::MakeButton(frame, "sureBtn", {.rect = ui::At({0, -210}, {380, 140}), .label = "确定",
                                    .onClick = [popup] { popup->Close(); }});
  return popup->gameObject();
}

GameObject* BuildSettings(Transform* parent) {
  auto* popup = MakePopupRoot<SettingsPopup>(parent, "SettingsPopup");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 860}, .title = "设置", .onClose = [popup] { popup->Close(); }});
  // The handlers are passed without a popup pointer, which works only because they are static
  // members; making one an instance method would require a capturing lambda, as in BuildPauseCard.
  // The rows sit 190 units apart, at 170, -20 and -210.
  popup->soundToggle = ui::MakeSwitchRow(frame, "soundToggle", "音效", 170, &SettingsPopup::OnSoundChanged);
  popup->musicToggle = ui::MakeSwitchRow(frame, "musicToggle", "音乐", -20, &SettingsPopup::OnMusicChanged);
  popup->notificationsToggle =
      ui::MakeSwitchRow(frame, "notificationsToggle", "通知", -210, &SettingsPopup::OnNotificationsChanged);
  return popup->gameObject();
}

GameObject* BuildBuyLives(Transform* parent) {
  auto* popup = MakePopupRoot<BuyLivesPopup>(parent, "BuyLivesPopup");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 760}, .title = "补充体力", .onClose = [popup] { popup->Close(); }});
  ui::MakeImage(frame, "heart", {.rect = ui::At({-150, 150}, {140, 140}), .sprite = ui::IconSprite(Icon::Heart)});
  popup->livesText = ui::MakeText(frame, "livesText", {.rect = ui::At({80, 150}, {360, 120}), .fontSize = 60});
  popup->messageText = ui::MakeText(frame, "messageText", {.rect = ui::At({0, -10}, {740, 100}), .fontSize = 46,
                                                           .color = palette::kAccent});
  // The 100 is literal text in the initial label, not computed from a price here. The button is
  // also stored in buyBtn, so the popup can reach it after it is built.
  popup->buyBtn = ui::MakeButton(frame, "buyBtn", {.rect = ui::At({0, -200}, {520, 150}), .label = "补满体力  100",
                                   .icon = Icon::Coin, .onClick = [popup] { popup->OnBuyButtonPressed(); }});
  return popup->gameObject();
}

GameObject* BuildStartGame(Transform* parent) {
  auto* popup = MakePopupRoot<StartGamePopup>(parent, "StartGamePopup");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {880, 1120}, .title = "关卡", .onClose = [popup] { popup->Close(); }});
  // The frame creates its own title, so it is looked up by path to let the popup replace the
  // default 关卡. The result is used without a null check: the path must match the child names that
  // MakePopupFrame assigns.
  popup->titleText = frame->Find("TitleBand/Title")->gameObject()->GetComponent<Text>();
  // Each position gets two images in the same rectangle: a grey slot, then the earned star made
  // after it so that it covers the slot. Hiding stars[i] therefore reveals the grey one, which is
  // why only the upper image is stored. The centres for i = 0, 1, 2 are x = -200, 0 and 200.
  for (int i = 0; i < 3; ++i) {
    ui::MakeImage(frame, "starSlot" + std::to_string(i),
                  {.rect = ui::At({-200.0f + 200 * i, 300}, {150, 150}), .sprite = ui::IconSprite(Icon::Star, palette::kDisabled)});
    popup->stars[i] = ui::MakeImage(frame, "stars[" + std::to_string(i) + "]",
                                    {.rect = ui::At({-200.0f + 200 * i, 300}, {150, 150}), .sprite = ui::IconSprite(Icon::Star)})
                          ->gameObject();
  }
  popup->descriptionText = ui::MakeText(frame, "descriptionText", {.rect = ui::At({0, 130}, {760, 140}), .fontSize = 46});
  popup->scoreText = ui::MakeText(frame, "scoreText", {.rect = ui::At({0, 30}, {760, 70}), .fontSize = 44});
  // An empty area for extra content. It spans y from -20 down to -270, between the score line,
  // which ends at -5, and the play button, which starts at -305; a taller area would run into one
  // of them.
  popup->extrasArea = ui::MakeRect(frame, "extras", ui::At({0, -145}, {780, 250}));
  ui::MakeButton(frame, "playBtn", {.rect = ui::At({0, -380}, {460, 150}), .label = "开始游戏",
                                    .onClick = [popup] { popup->OnPlayButtonPressed(); }});
  return popup->gameObject();
}

// Finds the label by the child name "Text" and returns null when the button has no such child, so
// a label field filled from here can be null.
Text* LabelOf(Button* button) {
  Transform* label = button->transform()->Find("Text");
  return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

GameObject* BuildConfirm(Transform* parent) {
  auto* popup = MakePopupRoot<ConfirmPopup>(parent, "ConfirmPopup");
  // The frame's close control goes through Cancel, not Close, so dismissing the question takes the
  // same route as the 取消 button and is not mistaken for a yes.
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 680}, .title = "提示",
                                                        .onClose = [popup] { popup->Cancel(); }});
  popup->bodyText = ui::MakeText(frame, "bodyText", {.rect = ui::At({0, 60}, {740, 300}), .fontSize = 52});
  // The step that cannot be taken back is the way out of the game, in its colour.
  popup->confirmLabel = LabelOf(ui::MakeButton(frame, "confirmBtn", {.rect = ui::At({-190, -200}, {340, 140}),
                                                                      .label = "确定", .role = ui::ButtonRole::Home,
                                                                      .onClick = [popup] { popup->Confirm(); }}));
  // Both labels are kept so the wording can be changed per question. The buttons are 340 wide and
  // centred at -190 and 190, which leaves 40 units between them; longer wording has to fit that
  // width.
  popup->cancelLabel = LabelOf(ui::MakeButton(frame, "cancelBtn", {.rect = ui::At({190, -200}, {340, 140}),
                                                                    .label = "取消",
                                                                    .onClick = [popup] { popup->Cancel(); }}));
  return popup->gameObject();
}

// The frame gets no onClose, so the card is left through one of its three buttons, and each
// reports a distinct choice to the popup. They are 140 tall and 170 apart, leaving 30 units
// between neighbours.
GameObject* BuildPauseCard(Transform* parent) {
  auto* popup = MakePopupRoot<PauseCard>(parent, "PauseCard");
  auto* frame = ui::MakePopupFrame(popup->transform(), {.size = {860, 1100}, .title = "暂停"});
  popup->soundToggle = ui::MakeSwitchRow(frame, "soundToggle", "音效", 300, [popup](bool on) { popup->SoundChanged(on); });
  popup->musicToggle = ui::MakeSwitchRow(frame, "musicToggle", "音乐", 140, [popup](bool on) { popup->MusicChanged(on); });
  ui::MakeButton(frame, "resumeBtn", {.rect = ui::At({0, -50}, {600, 140}), .label = "继续", .icon = Icon::Play,
                                      .onClick = [popup] { popup->Resume(); }});
  ui::MakeButton(frame, "restartBtn", {.rect = ui::At({0, -220}, {600, 140}), .label = "重新开始",
                                       .role = ui::ButtonRole::Secondary, .icon = Icon::Restart,
                                       .onClick = [popup] { popup->Restart(); }});
  // Of the three buttons only this one has its label stored, so its text is the one the card can
  // replace later.
  popup->homeLabel = LabelOf(ui::MakeButton(frame, "homeBtn", {.rect = ui::At({0, -390}, {600, 140}), .label = "返回大厅",
                                                               .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                                               .onClick = [popup] { popup->Home(); }}));
  return popup->gameObject();
}

}  // namespace

// Passes the builder functions themselves; no popup is built here. A literal path must match the
// string used to open the popup exactly, as with "Popups/StartGamePopup" in the lobby, so renaming
// one means changing both places. The confirm and pause popups take theirs from a kPath constant
// on the class instead.
void RegisterKitPopups(Engine& engine) {
  engine.RegisterTemplate("Popups/AlertPopup", BuildAlert);
  engine.RegisterTemplate("Popups/SettingsPopup", BuildSettings);
  engine.RegisterTemplate("Popups/BuyLivesPopup", BuildBuyLives);
  engine.RegisterTemplate("Popups/StartGamePopup", BuildStartGame);
  engine.RegisterTemplate(ConfirmPopup::kPath, BuildConfirm);
  engine.RegisterTemplate(PauseCard::kPath, BuildPauseCard);
}

}  // namespace mg
