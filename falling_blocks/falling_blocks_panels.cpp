#include "falling_blocks/falling_blocks_panels.h"

#include <string>
#include <utility>

#include "falling_blocks/eluosi_block_audio_manager.h"
#include "falling_blocks/eluosi_block_controller.h"
#include "falling_blocks/eluosi_block_game_over_panel.h"
#include "falling_blocks/eluosi_block_play_panel.h"
#include "falling_blocks/eluosi_block_setting_panel.h"
#include "falling_blocks/eluosi_block_shape.h"
#include "falling_blocks/eluosi_block_step_button.h"
#include "falling_blocks/eluosi_block_update_rool_tip.h"
#include "falling_blocks/eluosi_block_view.h"
#include "falling_blocks/falling_blocks_art.h"
#include "falling_blocks/falling_blocks_layout.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "falling_blocks/falling_blocks_ui.h"
#include "lobby/settings_popup.h"
#include "lobby/sound_settings.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg {
namespace {

using namespace fallingblocks;
using ui::Anchored;
using ui::At;
using ui::CentredAt;

constexpr Color kInk = Color::Rgb(0x2f3e5c);
// The collection's button colours by what a button does.
const Color kMain = ui::MainButtonColor();
const Color kSecondary = ui::SecondaryButtonColor();
const Color kHome = ui::HomeButtonColor();
// The hint answers the game-over card's share button. It shows over the card's title row for
// its second and a bit: clear of the scores, and on screen on every window shape.
constexpr float kGameOverTitleY = 480;

// A rect centred on a world point of the board's screen (layout.h): it stays on the thing it
// belongs to at any window shape.
ui::Place OnWorld(Vec2 world, Vec2 size) { return CentredAt({0.5f, 0.5f}, layout::WorldToCanvas(world), size); }
// A rect of the side column, its top edge at a world height.
ui::Place Side(float worldTop, Vec2 size) {
  return OnWorld({layout::kSideX, worldTop - size.y / 2 / layout::kUnit}, size);
}
// The side column is a little over five cells wide; its numbers shrink to fit (best fit) from
// eight digits on, and ten digits with separators still fit.
constexpr float kSideWidth = 300;

void Tab(const Ref<ELuoSiBlockView>& view, int index) {
  if (ELuoSiBlockView* v = view.Get()) v->TabbarOnTab(index);
}

UiImage* Backdrop(Transform* panel) {
  UiImage* dim = ui::MakeImage(panel, "Backdrop", {}, Sprite(), Color::Black().WithAlpha(0.55f), true);
  static_cast<RectTransform*>(dim->transform())->Stretch();
  return dim;
}

ELuoSiBlockPlayPanel* BuildPlayPanel(Transform* canvas) {
  RectTransform* root = ui::MakeFullRect(canvas, "scoreInfopanel");
  Transform* t = root;
  auto* panel = root->gameObject()->AddComponent<ELuoSiBlockPlayPanel>();

  ui::TextStyle title{.fontSize = 66, .color = palette::kTextLight, .style = FontStyle::Bold};
  ui::Outline(ui::MakeText(t, "Title", Anchored({0.5f, 1}, {0, -30}, {560, 110}), "俄罗斯方块", title),
                  palette::kBackground);
  panel->lobbyButton = ui::MakeButton(t, "lobbyButton", Anchored({0, 1}, {36, -24}, {130, 120}),
                                      {.color = kHome, .icon = Icon::Home});
  panel->pauseButton = ui::MakeButton(t, "pauseButton", Anchored({1, 1}, {-36, -24}, {130, 120}),
                                      {.color = palette::kSecondaryButton, .icon = Icon::Pause});

  // Above the next-shape card and the hold card (four cells tall around their centres), then
  // the scores below them.
  ui::TextStyle caption{.fontSize = 40, .color = palette::kTextDark, .style = FontStyle::Bold};
  ui::MakeText(t, "NextLabel", Side(layout::kPreviewFrameCentre.y + 3.1f, {kSideWidth, 56}), "下一个", caption);
  ui::MakeText(t, "HoldLabel", Side(layout::kHoldFrameCentre.y + 3.1f, {kSideWidth, 56}), "暂存", caption);
  const float boxTop = layout::kHoldFrameCentre.y - 2.4f;
  const float boxBottom = layout::kContentBottom + art::kBoardMargin;
  ui::MakeImage(t, "InfoBox", Side(boxTop, {kSideWidth, (boxTop - boxBottom) * layout::kUnit}),
                art::RoundedBox(kInk.WithAlpha(0.88f)));
  ui::TextStyle label{.fontSize = 34, .color = Color::Rgb(0xc9d6ee)};
  ui::TextStyle value{.fontSize = 50, .color = palette::kCoinGold, .style = FontStyle::Bold};
  struct Entry {
    const char* label;
    const char* name;
    Ref<Text>* field;
  };
  const Entry entries[] = {
      {"最高分", "highestScoreText", &panel->highestScoreText},
      {"分数", "currentScoreText", &panel->currentScoreText},
      {"行数", "rowText", &panel->rowText},
      {"等级", "levelText", &panel->levelText},
  };
  float top = boxTop - 0.3f;
  for (const Entry& e : entries) {
    ui::MakeText(t, std::string(e.name) + "Label", Side(top, {kSideWidth - 20, 46}), e.label, label);
    Text* number = ui::MakeText(t, e.name, Side(top - 46 / layout::kUnit, {kSideWidth - 24, 72}), "0", value);
    number->horizontalOverflow = HorizontalWrapMode::Overflow;
    *e.field = number;
    top -= 138 / layout::kUnit;
  }

  // The touch pad along the bottom, centred: steps on the left, the hold between, turn,
  // speed-up and drop on the right.
  struct Pad {
    const char* name;
    Ref<Button>* field;
    float x;
    Color color;
    Icon icon;
    const char* text;
  };
  const Pad pads[] = {
      {"leftButton", &panel->leftButton, 96, palette::kSecondaryButton, Icon::ArrowLeft, ""},
      {"rightButton", &panel->rightButton, 268, palette::kSecondaryButton, Icon::ArrowRight, ""},
      {"holdButton", &panel->holdButton, 450, palette::kCoinGoldDark, Icon::ArrowDown, "暂存"},
      {"upButton", &panel->upButton, 632, palette::kPrimaryButton, Icon::Rotate, ""},
      {"downButton", &panel->downButton, 804, palette::kSecondaryButton, Icon::ArrowDown, ""},
      {"rocketButton", &panel->rocketButton, 976, palette::kAccent, Icon::ArrowDown, "到底"},
  };
  for (const Pad& pad : pads) {
    ui::ButtonStyle style{.color = pad.color, .label = pad.text, .fontSize = 44};
    if (!*pad.text) style.icon = pad.icon;
    *pad.field = ui::MakeButton(t, pad.name, CentredAt({0.5f, 0}, {pad.x - 540, 230}, {164, 180}), style);
  }
  // Held down, the sideways buttons repeat their step.
  const std::pair<Ref<Button>*, int> steps[] = {{&panel->leftButton, ELuoSiBlockShape::kLeft},
                                                {&panel->rightButton, ELuoSiBlockShape::kRight}};
  for (auto [field, direction] : steps) {
    if (Button* button = field->Get()) button->gameObject()->AddComponent<ELuoSiBlockStepButton>()->direction = direction;
  }
  return panel;
}

GameObject* BuildTooltip(Transform* canvas) {
  // Over the board, so it never hides the numbers in the side column.
  UiImage* box = ui::MakeImage(canvas, "updateRoolTip", OnWorld({layout::kBoardCentre.x, 16}, {540, 140}),
                               art::RoundedBox(palette::kTitleBand));
  ui::Outline(ui::MakeText(box->transform(), "Text", At({0, 0}, {500, 120}), "速度提升！",
                               {.fontSize = 60, .color = palette::kTextLight, .style = FontStyle::Bold}),
                  palette::kTitleBand);
  box->gameObject()->AddComponent<ELuoSiBlockUpdateRoolTip>();
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

ELuoSiBlockSettingPanel* BuildSettingPanel(Transform* canvas, const Ref<ELuoSiBlockView>& view) {
  RectTransform* root = ui::MakeFullRect(canvas, "panels[0]");
  auto* panel = root->gameObject()->AddComponent<ELuoSiBlockSettingPanel>();
  Backdrop(root);
  // The collection's pause card, kept in this game's panel stack: title band, the two sound
  // switches, then resume, restart and the way back to the lobby. Over the board only: a
  // wider card hid the side column's numbers but not its box, which then showed empty beside
  // the card. The side column stays readable under the shade.
  UiImage* card = ui::MakeImage(root, "Card", OnWorld(layout::kBoardCentre, {600, 1000}), art::Panel(),
                                Color::White(), true);
  Transform* t = card->transform();
  ui::MakeTitleBand(t, "暂停");
  struct Row {
    const char* label;
    const char* name;
    float y;
    bool on;
    void (*onChanged)(bool);
  };
  const Row rows[] = {
      {"音效", "soundButton", 270, SoundSettings::SoundOn(),
       [](bool on) {
         SettingsPopup::OnSoundChanged(on);
         if (ELuoSiBlockAudioManager* audio = ELuoSiBlockAudioManager::Instance()) audio->SetSoundMute(!on);
       }},
      {"音乐", "musicToggle", 140, SoundSettings::MusicOn(), &SettingsPopup::OnMusicChanged},
  };
  for (const Row& row : rows) {
    ui::MakeText(t, std::string(row.name) + "Label", At({-140, row.y}, {220, 110}), row.label,
                 {.fontSize = 52, .alignment = TextAnchor::MiddleLeft});
    ui::MakeSwitch(t, row.name, At({140, row.y}, {220, 110}), row.on, row.onChanged);
  }
  ui::MakeButton(t, "goOnButton", At({0, -20}, {520, 140}), {.color = kMain, .label = "继续", .icon = Icon::Play},
                 [view] { Tab(view, ELuoSiBlockView::kTabContinue); });
  Ref<ELuoSiBlockSettingPanel> self(panel);
  ui::MakeButton(t, "reStartButton", At({0, -180}, {520, 140}),
                 {.color = kSecondary, .label = "重新开始", .icon = Icon::Restart}, [self] {
                   if (ELuoSiBlockSettingPanel* p = self.Get()) p->OnClickReStart();
                 });
  ui::MakeButton(t, "lobbyButton", At({0, -340}, {520, 140}),
                 {.color = kHome, .label = "返回大厅", .icon = Icon::Home}, [] { ReturnToLobby(); });
  root->gameObject()->SetActive(false);
  return panel;
}

ELuoSiBlockGameOverPanel* BuildGameOverPanel(Transform* canvas, const Ref<ELuoSiBlockView>& view) {
  RectTransform* root = ui::MakeFullRect(canvas, "panels[1]");
  auto* panel = root->gameObject()->AddComponent<ELuoSiBlockGameOverPanel>();
  Backdrop(root);
  // As wide as the screen allows: a narrower card left the side column's box showing empty beside it.
  UiImage* card = ui::MakeImage(root, "Card", At({0, 0}, {1064, 1260}), art::Panel(), Color::White(), true);
  Transform* t = card->transform();
  panel->titleText = ui::MakeTitleOverBand(t, "titleText");
  ui::TextStyle label{.fontSize = 46, .color = palette::kTextDark, .alignment = TextAnchor::MiddleRight};
  ui::TextStyle value{.fontSize = 62, .color = palette::kTextDark, .alignment = TextAnchor::MiddleLeft,
                      .style = FontStyle::Bold};
  ui::MakeText(t, "currentScoreLabel", At({-190, 320}, {300, 90}), "分数", label);
  panel->currentScoreText = ui::MakeText(t, "currentScoreText", At({170, 320}, {320, 90}), "", value);
  ui::MakeText(t, "highestScoreLabel", At({-190, 200}, {300, 90}), "最高分", label);
  panel->highestScoreText = ui::MakeText(t, "highestScoreText", At({170, 200}, {320, 90}), "", value);
  ui::MakeImage(t, "Coin", At({-70, 60}, {96, 96}), art::Coin())->type = UiImage::Type::Simple;
  ui::TextStyle gold = value;
  gold.color = palette::kTextGold;
  panel->goldText = ui::MakeText(t, "goldText", At({130, 60}, {260, 96}), "", gold);

  // A column that closes up when the share button is hidden (no host to share with).
  RectTransform* column = ui::MakeRect(t, "Buttons", At({0, -310}, {560, 510}));
  auto* columnLayout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  columnLayout->spacing = 30;
  columnLayout->childAlignment = TextAnchor::MiddleCenter;
  columnLayout->childForceExpandWidth = false;
  columnLayout->childForceExpandHeight = false;
  ui::MakeButton(column, "reStartButton", At({0, 0}, {560, 150}), {.color = kMain, .label = "再来一局", .icon = Icon::Restart},
                 [view] { Tab(view, ELuoSiBlockView::kTabContinue); });
  Ref<ELuoSiBlockGameOverPanel> self(panel);
  Button* share = ui::MakeButton(column, "shareButton", At({0, 0}, {560, 150}),
                                 {.color = kSecondary, .label = "分享视频", .icon = Icon::Share},
                                 [self] {
                                   if (ELuoSiBlockGameOverPanel* p = self.Get()) p->OnClickShare();
                                 });
  panel->shareButton = share->gameObject();
  ui::MakeButton(column, "lobbyButton", At({0, 0}, {560, 150}), {.color = kHome, .label = "返回大厅", .icon = Icon::Home},
                 [] { ReturnToLobby(); });
  root->gameObject()->SetActive(false);
  return panel;
}

void BuildHint(Transform* canvas, ELuoSiBlockController* controller) {
  UiImage* box = ui::MakeImage(canvas, "eLuoSiBlockHintObj", At({0, kGameOverTitleY}, {860, 150}),
                               art::RoundedBox(kInk));
  Text* text = ui::MakeText(box->transform(), "eLuoSiBlockHintText", At({0, 0}, {820, 130}), "",
                            {.fontSize = 46, .color = palette::kTextLight});
  box->gameObject()->SetActive(false);
  if (!controller) return;
  controller->eLuoSiBlockHintObj = box->gameObject();
  controller->eLuoSiBlockHintText = text;
}

}  // namespace

Canvas* BuildFallingBlocksUi(ELuoSiBlockView* view, ELuoSiBlockController* controller) {
  // The camera follows this canvas's scale (layout.h), so canvas and world agree on any screen.
  Canvas* canvas = CreateCanvas({.name = "FallingBlocksCanvas"});
  Transform* root = canvas->transform();
  Ref<ELuoSiBlockView> viewRef(view);
  ELuoSiBlockPlayPanel* play = BuildPlayPanel(root);
  GameObject* tooltip = BuildTooltip(root);
  ELuoSiBlockSettingPanel* setting = BuildSettingPanel(root, viewRef);
  ELuoSiBlockGameOverPanel* gameOver = BuildGameOverPanel(root, viewRef);
  BuildHint(root, controller);
  if (!view) return canvas;
  view->scoreInfopanel = play;
  view->panels = {setting, gameOver};
  view->updateRoolTip = tooltip;
  return canvas;
}

}  // namespace mg
