/*
 * Assembles the play scene's HUD on one canvas. BuildHud puts a CtrUI on the canvas, and the
 * helpers before it build the top bar, rocket controls, banners and pause popup, storing the
 * objects that change later in fields of CtrUI, ButtonRocket, ComboEffectText and PopupPause.
 * Presses run the other way, from button handlers back into those components through captured
 * pointers. Siblings are drawn in order, later over earlier, so the sequence of calls decides what
 * covers what and what gets a press first.
 */
#include "brick_ball/ui/hud_builder.h"

#include "brick_ball/brick_ball_art.h"
#include "brick_ball/rocket.h"
#include "brick_ball/sound_manager.h"
#include "brick_ball/ui/combo_effect.h"
#include "brick_ball/ui/ctr_ui.h"
#include "brick_ball/ui/popup_continue.h"
#include "brick_ball/ui/result_builder.h"
#include "brick_ball/ui/popup_pause.h"
#include "brick_ball/ui/widgets.h"
#include "lobby/play_sound.h"
#include "lobby/settings_popup.h"
#include "lobby/sound_settings.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/safe_area_fitter.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"
#include "runtime/ui_controls/toggle.h"

namespace mg::brickball {
namespace {

// The rocket and return buttons share one row under the field, low and short enough to leave
// the ball count under the launcher in view on every screen shape.
constexpr float kBottomRowY = 20;
// For the buttons in the safe area, the row ends 20 + 120 = 140 units above its bottom edge;
// raising either number eats into the strip kept for the ball count.
constexpr float kBottomRowHeight = 120;
// The row holds, left to right, the rocket, the speed-up (in a long volley) and the return.
constexpr float kBottomRowInset = 40;

constexpr Color kBar = Color::Rgb(0x2f3e5c, 0.92f);
constexpr Color kDim = Color::Rgb(0x000000, 0.55f);

// A title over a counter; the counter stays on one line and shrinks to fit a long number.
Text* StatBlock(Transform* bar, const std::string& name, const std::string& titleName, const std::string& title,
                const std::string& initial, Vec2 anchor, float x, float width) {
  // Only the counter goes back to the caller; no pointer to the title is kept. Both use the same
  // anchor and x, so the pair moves together.
  ui::MakeText(bar, titleName, {.rect = ui::Anchored(anchor, {x, -30}, {width, 60}), .text = title, .fontSize = 38,
                                .color = Color::Rgb(0xc9ecfb)});
  Text* counter = ui::MakeText(bar, name, {.rect = ui::Anchored(anchor, {x, -100}, {width, 80}), .text = initial,
                                           .fontSize = 60, .color = palette::kTextLight, .style = FontStyle::Bold});
  // A long number runs past its rect instead of breaking into a second line, which would not fit
  // the 80 units of height.
  counter->horizontalOverflow = HorizontalWrapMode::Overflow;
  return counter;
}

// The handlers capture the raw CtrUI pointer. That holds because CtrUI sits on the canvas these
// buttons belong to and goes when they go; a button moved to another canvas could outlive it.
void BuildTopBar(Transform* safe, CtrUI* ui) {
  // Anchored to both top corners with no extra width, so the bar follows the safe area's width and
  // only its height of 170 is fixed.
  RectTransform* bar = ui::MakeRect(safe, "topBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170}});
  ui::MakeImage(bar, "topBarBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()), .color = kBar,
                                  .type = UiImage::Type::Sliced});
  // Left to right: home (at the top left, as in every game of the collection), the turn, the
  // score in the middle, the pause button.
  Button* home = ui::MakeButton(bar, "btnHome", {.rect = ui::Anchored({0, 0.5f}, {40, 0}, {130, 130}),
                                                 .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                                 .onClick = [ui] { ui->Click_Home(); }, .clickSound = false});
  // clickSound is off for the buttons made here, so any click sound has to come from the handler.
  AddPressFeedback(home);
  ui->btnHome = home->gameObject();
  // Home takes 40 to 170 from the left, so the turn block starts at 190 and ends at 410. The score
  // is centred 70 right of the middle and reaches 110 left of it, so the two stay apart on a
  // canvas at least 1040 wide (520 - 110 = 410).
  ui->textTurn = StatBlock(bar, "textTurn", "turnTitle", "回合", "1", {0, 1}, 190, 220);
  ui->textScore = StatBlock(bar, "textScore", "scoreTitle", "分数", "0", {0.5f, 1}, 70, 360);
  Button* pause = ui::MakeButton(bar, "pauseBtn", {.rect = ui::Anchored({1, 0.5f}, {-40, 0}, {130, 130}),
                                                   .color = palette::kSecondaryButton, .icon = Icon::Pause,
                                                   .onClick = [ui] { ui->Click_Pause(); }, .clickSound = false});
  AddPressFeedback(pause);
}

// Builds both bonus banners under one full-screen holder and gives ComboEffectText the parts it
// works on. Both banners are left active here.
ComboEffectText* BuildBanners(Transform* root) {
  RectTransform* holder = ui::MakeRect(root, "_ComboEffectText", ui::Fill());
  auto* banners = holder->gameObject()->AddComponent<ComboEffectText>();
  RectTransform* allClear = ui::MakeRect(holder, "allClearBanner", ui::At({0, 250}, {900, 260}));
  ui::MakeImage(allClear, "allClearBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()),
                                          .color = Color::Rgb(0x43c463, 0.92f), .type = UiImage::Type::Sliced});
  ui::MakeText(allClear, "allClearTitle", {.rect = ui::At({0, 50}, {860, 110}), .text = "全部清除！", .fontSize = 84,
                                           .color = palette::kTextLight, .style = FontStyle::Bold});
  // Only this text is handed over; the banner around it can be reached as the text's parent.
  banners->textAllClear = ui::MakeText(allClear, "textAllClear", {.rect = ui::At({0, -60}, {860, 100}), .text = "+100",
                                                                  .fontSize = 72, .color = Color::Rgb(0xffe066),
                                                                  .style = FontStyle::Bold});
  RectTransform* lucky = ui::MakeRect(holder, "imageLucky", ui::At({0, 0}, {820, 240}));
  // The group's alpha covers the background and both texts, so the whole lucky banner can be faded
  // through one field.
  banners->imageLucky = lucky->gameObject()->AddComponent<CanvasGroup>();
  // Presses pass through the banner to whatever lies beneath, so it does not interrupt aiming.
  banners->imageLucky->blocksRaycasts = false;
  ui::MakeImage(lucky, "luckyBg", {.rect = ui::Fill(), .sprite = ui::RoundedSprite(Color::White()),
                                   .color = Color::Rgb(0xff9f43, 0.95f), .type = UiImage::Type::Sliced});
  ui::MakeText(lucky, "luckyTitle", {.rect = ui::At({0, 45}, {780, 110}), .text = "幸运奖励！", .fontSize = 84,
                                     .color = palette::kTextLight, .style = FontStyle::Bold});
  // Fixed text with no pointer kept to it: if the lucky bonus changes, this label has to be
  // changed by hand.
  ui::MakeText(lucky, "luckyBonus", {.rect = ui::At({0, -60}, {780, 90}), .text = "+200", .fontSize = 64,
                                     .color = Color::Rgb(0xfff8ec), .style = FontStyle::Bold});
  return banners;
}

// The vibration switch, a row like the collection's sound and music rows (ui::MakeSwitchRow):
// the label at the left, the switch at the right, whose knob slides right when vibration is on.
void BuildVibrationSwitch(Transform* card, float y) {
  // The row is built in its on look, with the knob at kSwitchKnobTravel and the track in the
  // success colour. The stored setting is not read here, so showing the real state is left to
  // Switch.
  RectTransform* row = ui::MakeRect(card, "hapticRow", ui::At({0, y}, {760, 120}));
  ui::MakeText(row, "hapticTitle", {.rect = ui::At({-170, 0}, {360, 120}), .text = "震动", .fontSize = 56,
                                    .alignment = TextAnchor::MiddleLeft});
  UiImage* bg = ui::MakeImage(row, "imageBg", {.rect = ui::At({210, 0}, {220, 110}), .sprite = art::SwitchTrack(),
                                               .color = palette::kSuccess, .raycastTarget = true});
  auto* sw = row->gameObject()->AddComponent<Switch>();
  sw->imageBg = bg;
  UiImage* knob = ui::MakeImage(bg->transform(), "stwitchButton", {.rect = ui::At({kSwitchKnobTravel, 0}, {88, 88}),
                                                                   .sprite = ui::CircleSprite(Color::White())});
  sw->stwitchButton = static_cast<RectTransform*>(knob->transform());
  sw->imageHandle = knob;
  // The button is on the track, not the row, so a tap on the label does not flip the switch. It is
  // added by hand instead of through MakeButton, which is why the listener plays the click itself.
  auto* button = bg->gameObject()->AddComponent<Button>();
  button->targetGraphic = bg;
  button->onClick.AddListener([sw] {
    sw->Click();
    PlaySound::Play("button_click");  // as the sound and music switches click
  });
}

// Builds the pause popup and leaves it hidden. The rows are placed by hand: switches every 140
// units (245, 105, -35), then buttons 140 high every 160 (-195, -355, -515), which leaves 20
// between buttons. The last button ends at -585 and the card at -670, so another row needs a
// taller card.
PopupPause* BuildPause(Transform* root) {
  RectTransform* popupRoot = ui::MakeRect(root, "_PopupPause", ui::Fill());
  // The dim takes presses over the whole screen, so neither the aim area nor the HUD buttons
  // beneath it react while the popup is open.
  ui::MakeImage(popupRoot, "dim", {.rect = ui::Fill(), .color = kDim, .raycastTarget = true});
  auto* pause = popupRoot->gameObject()->AddComponent<PopupPause>();
  // The collection's pause card (one switch a row, then resume, restart and home, this game's
  // own home) with this game's best score over the switches and its vibration switch under them.
  RectTransform* card = ui::MakePopupFrame(popupRoot, {.size = {860, 1340}, .title = "暂停"});
  ui::MakeText(card, "bestTitle", {.rect = ui::At({0, 460}, {700, 70}), .text = "最高分", .fontSize = 48});
  pause->textBest = ui::MakeText(card, "textBest", {.rect = ui::At({0, 380}, {760, 100}), .text = "0", .fontSize = 76,
                                                    .style = FontStyle::Bold});
  // The game's own SoundManager is told as well. Its argument is a mute flag, so switching the
  // sound on passes false; the check covers a scene with no manager.
  Toggle* sound = ui::MakeSwitchRow(card, "soundToggle", "音效", 245, [](bool on) {
    SettingsPopup::OnSoundChanged(on);
    if (SoundManager* manager = SoundManager::Instance()) manager->UpdateSoundMuteStatus(!on);
  });
  // Setting the toggle without notifying keeps its opening state from being handled as a change by
  // the player. The setting is read once, when the HUD is built.
  sound->SetIsOnWithoutNotify(SoundSettings::SoundOn());
  ui::MakeSwitchRow(card, "musicToggle", "音乐", 105, &SettingsPopup::OnMusicChanged)
      ->SetIsOnWithoutNotify(SoundSettings::MusicOn());
  BuildVibrationSwitch(card, -35);
  AddPressFeedback(ui::MakeButton(card, "continueBtn", {.rect = ui::At({0, -195}, {600, 140}), .label = "继续",
                                                        .icon = Icon::Play,
                                                        .onClick = [pause] { pause->Close(); }, .clickSound = false}));
  AddPressFeedback(ui::MakeButton(card, "againBtn", {.rect = ui::At({0, -355}, {600, 140}), .label = "重新开始",
                                                     .role = ui::ButtonRole::Secondary, .icon = Icon::Restart,
                                                     .onClick = [pause] { pause->Click_Again(); }, .clickSound = false}));
  AddPressFeedback(ui::MakeButton(card, "homeBtn", {.rect = ui::At({0, -515}, {600, 140}), .label = "主页",
                                                    .role = ui::ButtonRole::Home, .icon = Icon::Home,
                                                    .onClick = [pause] { pause->Click_Home(); }, .clickSound = false}));
  popupRoot->gameObject()->SetActive(false);
  return pause;
}

// The rocket button at the bottom left, its cancel button in the same place, and the column
// chooser over the whole screen (drawn over the field, under the top bar).
ButtonRocket* BuildRocket(Transform* root, Transform* safe) {
  // One rect serves both the rocket and the cancel button, so a change to the row's numbers
  // reaches both.
  const auto bottomLeft = ui::Anchored({0, 0}, {kBottomRowInset, kBottomRowY}, {300, kBottomRowHeight});
  Button* button = ui::MakeButton(safe, "buttonRocket", {.rect = bottomLeft,
                                                        .color = palette::kSecondaryButton,
                                                        .clickSound = false});
  AddPressFeedback(button);
  // The component sits on the button itself and so exists only after MakeButton returns. That is
  // why the click listener is added further down and not passed as onClick.
  auto* rocket = button->gameObject()->AddComponent<ButtonRocket>();
  Transform* t = button->transform();
  // Created before the rocket picture so that it is drawn behind it; created later, the disc would
  // tint the rocket.
  GameObject* glow = ui::MakeImage(t, "fxRocketOn", {.rect = ui::At({-80, 0}, {150, 150}),
                                                     .sprite = ui::CircleSprite(Color::Rgb(0xffe066, 0.6f))})->gameObject();
  glow->SetActive(false);
  rocket->fxRocketOn = glow;
  rocket->imageRocket = ui::MakeImage(t, "imageRocket", {.rect = ui::At({-80, 0}, {50, 100}), .sprite = art::Rocket(),
                                                          .color = Color::White().WithAlpha(0.5f)});
  ui::MakeImage(t, "gaugeBg", {.rect = ui::At({50, 0}, {150, 36}), .color = Color::Rgb(0x1f2a40)});
  // Has the same rect as gaugeBg and is drawn over it, so the dark background shows wherever the
  // fill has not reached. fillAmount runs from 0 (empty) to 1 (full).
  rocket->rocketFiilAmount = ui::MakeImage(t, "rocketFiilAmount", {.rect = ui::At({50, 0}, {150, 36}),
                                                                   .color = Color::Rgb(0xffb74d),
                                                                   .type = UiImage::Type::Filled});
  rocket->rocketFiilAmount->fillAmount = 0;
  // A child of the fill image, so hiding or moving the gauge takes the label along. It starts
  // hidden, as the gauge starts empty.
  Text* ready = ui::MakeText(rocket->rocketFiilAmount->transform(), "ready",
                             {.rect = ui::Fill(), .text = "发射", .fontSize = 30, .color = palette::kTextDark,
                              .style = FontStyle::Bold});
  ready->gameObject()->SetActive(false);
  button->onClick.AddListener([rocket] { rocket->Click_Rocket(); });

  // The catcher covers the whole screen, so while this area is active a press on the field no
  // longer reaches the aim area.
  RectTransform* areaRt = ui::MakeRect(root, "rocketArea", ui::Fill());
  ui::MakeImage(areaRt, "catcher", {.rect = ui::Fill(), .color = Color::Rgb(0x000000, 0.2f), .raycastTarget = true});
  auto* area = areaRt->gameObject()->AddComponent<RocketArea>();
  // Area and button are linked both ways, here and through rocketArea below; replacing either one
  // means setting both links.
  area->owner = rocket;
  UiImage* hint = ui::MakeImage(areaRt, "backImage", {.rect = ui::At({0, 0}, {820, 120}),
                                                      .sprite = ui::RoundedSprite(Color::White()),
                                                      .color = Color::Rgb(0xff7a59), .type = UiImage::Type::Sliced,
                                                      .raycastTarget = true});
  ui::MakeText(hint->transform(), "hint", {.rect = ui::Fill(10), .text = "点击选择火箭发射的列", .fontSize = 48,
                                           .color = palette::kTextLight, .style = FontStyle::Bold,
                                           .outline = ui::OutlineOn(Color::Rgb(0xff7a59))});
  area->backImage = hint;
  // Taking over the safe area's sibling index pushes that one up, so the order dragArea, safeArea,
  // rocketArea becomes dragArea, rocketArea, safeArea.
  areaRt->gameObject()->SetActive(false);
  // Under the safe area's bars: the pause button stays within reach while choosing.
  areaRt->SetSiblingIndex(safe->GetSiblingIndex());
  rocket->rocketArea = area;

  // As part of the chooser, this button lies under the safe area's buttons, so the rocket button
  // covers it wherever both are active. It also has its own active flag: showing the area alone
  // does not show it.
  Button* close = ui::MakeButton(areaRt, "rocketCloseBtn", {.rect = bottomLeft,
                                                          .label = "取消", .color = palette::kDanger,
                                                          .icon = Icon::Close,
                                                          .onClick = [rocket] { rocket->Cancel(); }, .clickSound = false});
  AddPressFeedback(close);
  close->gameObject()->SetActive(false);
  rocket->buttonClose = close->gameObject();
  return rocket;
}

}  // namespace

// The calls run from the bottom layer to the top: aim area, bars, banners, pause, continue,
// result. A new layer belongs at the point where it should be drawn, unless it moves itself as the
// rocket chooser does.
HudParts BuildHud(Camera* camera) {
  HudParts parts;
  // Match 0 scales the canvas by screen width alone, so horizontal spacing holds on every screen
  // shape and a taller screen only adds height.
  Canvas* canvas = CreateCanvas({.name = "CtrUI", .sortingOrder = 10, .matchWidthOrHeight = 0});
  Transform* root = canvas->transform();
  auto* ui = canvas->gameObject()->AddComponent<CtrUI>();
  ui->mainCamera = camera;
  ui->spriteCombo = art::ComboSprites();
  parts.ui = ui;
  // Under everything else: presses the buttons do not take aim the launcher.
  UiImage* aim = ui::MakeImage(root, "dragArea", {.rect = ui::Fill(), .color = Color::White().WithAlpha(0),
                                                 .raycastTarget = true});
  // Fully transparent but still a raycast target: it is there to be pressed, not seen.
  parts.aimArea = aim->transform();
  RectTransform* safe = ui::MakeRect(root, "safeArea", ui::Fill());
  // Only the bars and buttons follow the safe area. Banners and popups hang from root, so a
  // popup's dim reaches the screen edges.
  safe->gameObject()->AddComponent<SafeAreaFitter>();
  BuildTopBar(safe, ui);
  const auto bottomRight = ui::Anchored({1, 0}, {-kBottomRowInset, kBottomRowY}, {320, kBottomRowHeight});
  Button* back = ui::MakeButton(safe, "btnReturnBall", {.rect = bottomRight,
                                                        .label = "收球", .fontSize = 48, .color = palette::kAccent,
                                                        .icon = Icon::ArrowDown,
                                                        .onClick = [ui] { ui->Click_ReturnBall(); }, .clickSound = false});
  AddPressFeedback(back);
  ui->btnReturnBall = back->gameObject();
  // Reaches 150 to each side of the middle. The rocket ends 340 from the left and the return
  // button starts 360 from the right, so the row fits without overlap from a width of 2 * (360 +
  // 150) = 1020.
  Button* fast = ui::MakeButton(safe, "btnSpeedUp", {.rect = ui::Anchored({0.5f, 0}, {0, kBottomRowY}, {300, kBottomRowHeight}),
                                                     .label = "加速 ×2", .fontSize = 46, .color = palette::kSuccess,
                                                     .icon = Icon::Play, .onClick = [ui] { ui->Click_SpeedUp(); },
                                                     .clickSound = false});
  AddPressFeedback(fast);
  ui->btnSpeedUp = fast->gameObject();
  // The label is looked up because MakeButton returns only the button; true includes inactive
  // children in the search.
  ui->textSpeedUp = fast->GetComponentInChildren<Text>(true);
  fast->gameObject()->SetActive(false);
  // Needs the safe area to exist already, since BuildRocket reads its sibling index.
  ui->buttonRocket = BuildRocket(root, safe);
  ui->_ComboEffectText = BuildBanners(root);
  ui->_PopupPause = BuildPause(root);
  ui->_PopupContinue = BuildPopupContinue(root);
  parts.gameOverUIObj = BuildResult(root);
  return parts;
}

}  // namespace mg::brickball
