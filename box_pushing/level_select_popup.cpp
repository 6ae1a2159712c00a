/*
 * Shows the levels as a scrolling grid of buttons and reports the one picked.
 * BuildLevelSelectPopup makes the objects; when the popup starts, Refresh has LevelCells derive
 * the level states from the save and the par table and paints the buttons, then ScrollTo centres
 * the selected level. Drags go through LevelGridScroller to Scroll, which moves the content and
 * calls ShowVisibleCells to decide which buttons show and answer. Button i, cells_[i] and level i
 * + 1 must stay matched, as the index is what links them.
 */
#include "box_pushing/level_select_popup.h"

#include <algorithm>

#include "box_pushing/data_config.h"
#include "box_pushing/define.h"
#include "box_pushing/level_par.h"
#include "box_pushing/save_model.h"
#include "lobby/widgets.h"
#include "runtime/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui_controls/button.h"

namespace mg::pushbox {
namespace {

constexpr Vec2 kFrameSize{920, 1320};
constexpr float kViewportTop = 180;  // under the title band
constexpr float kViewportInset = 40;

// Levels count from 1 and rows from 0: with 4 columns, say, levels 1 to 4 give row 0 and level 5
// gives row 1.
int RowOf(int level) { return (level - 1) / LevelSelectPopup::kColumns; }
float CellTop(int level) { return static_cast<float>(RowOf(level)) * LevelSelectPopup::kRowPitch; }
float ContentHeight() { return CellTop(Define::LEVEL_AMOUNT) + LevelSelectPopup::kCellHeight; }

Text* CellText(Button* button, const char* name) {
  Transform* t = button ? button->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}
void SetActive(Button* button, const char* name, bool on) {
  if (Transform* t = button ? button->transform()->Find(name) : nullptr) t->gameObject()->SetActive(on);
}

}  // namespace

std::vector<LevelCell> LevelCells(const SaveModel& save, const LevelPar& par, int playing) {
  std::vector<LevelCell> cells(Define::LEVEL_AMOUNT);
  bool nextOpened = false;
  for (int level = 1; level <= Define::LEVEL_AMOUNT; ++level) {
    LevelCell& cell = cells[static_cast<size_t>(level - 1)];
    const int best = save.GetLevelStepCount(level);
    if (best >= 0) {
      cell.state = LevelCell::State::Finished;
      cell.bestPushes = best;
      // An unknown par is -1 and must not earn the mark, hence the > 0 test. With a par of 12, a
      // best of 12 meets it and 13 does not.
      cell.meetsPar = par.Pushes(level) > 0 && best <= par.Pushes(level);
      continue;
    }
    // The lowest unfinished level is the one to play next; the one on the stage stays open too.
    if (!nextOpened || level == playing) cell.state = LevelCell::State::Open;
    // Set by the first unfinished level, so later ones get Open only when playing. With only level
    // 1 finished and 4 playing, 2 and 4 open while 3 keeps the default state.
    nextOpened = true;
  }
  return cells;
}

void LevelSelectPopup::Start() {
  Popup::Start();
  Refresh();
  ScrollTo(DataConfig::ins().selectedLevel);
}

void LevelSelectPopup::Refresh() {
  DataConfig& config = DataConfig::ins();
  // Without a save cells_ stays as it was; if that is empty, ShowVisibleCells makes no button
  // pressable and Choose refuses every level.
  if (!config.save) return;
  cells_ = LevelCells(*config.save, LevelPar::Load(), config.selectedLevel);
  for (size_t i = 0; i < levelBtns.size() && i < cells_.size(); ++i) {
    Button* button = levelBtns[i].Get();
    if (!button) continue;
    const LevelCell& cell = cells_[i];
    const bool playing = static_cast<int>(i) + 1 == config.selectedLevel;
    Color color = palette::kDisabled;
    if (cell.state == LevelCell::State::Finished) color = palette::kPrimaryButton;
    if (cell.state == LevelCell::State::Open) color = palette::kCoinGoldDark;
    // Tested last so the level being played keeps its own colour even when finished; its note
    // still shows the push count then.
    if (playing) color = palette::kSecondaryButton;
    if (auto* image = button->GetComponent<UiImage>()) image->sprite = ui::ButtonSprite(color);
    if (Text* number = CellText(button, "Text")) ui::Outline(number, color);
    if (Text* note = CellText(button, "note")) {
      ui::Outline(note, color);
      // Past four digits the count says only that it is large: the cell has no room for more.
      if (cell.state == LevelCell::State::Finished)
        note->text = "推动 " + (cell.bestPushes > 9999 ? std::string("9999+") : std::to_string(cell.bestPushes));
      else if (playing) note->text = "进行中";
      else note->text = cell.state == LevelCell::State::Open ? "未通过" : "";
    }
    SetActive(button, "star", cell.meetsPar);
    SetActive(button, "lock", cell.state == LevelCell::State::Locked);
  }
  ShowVisibleCells();
}

float LevelSelectPopup::scrollY() const {
  const RectTransform* c = content.Get();
  return c ? c->anchoredPosition().y : 0;
}

void LevelSelectPopup::Scroll(float dy) {
  RectTransform* c = content.Get();
  RectTransform* v = viewport.Get();
  if (!c || !v) return;
  // Zero when the content fits the view, which also keeps clamp's bounds in order. Content 2000
  // high in a view 1100 high scrolls from 0 to 900.
  const float highest = std::max(0.0f, ContentHeight() - v->size().y);
  Vec2 p = c->anchoredPosition();
  p.y = std::clamp(p.y + dy, 0.0f, highest);
  c->SetAnchoredPosition(p);
  ShowVisibleCells();
}

void LevelSelectPopup::ScrollTo(int level) {
  RectTransform* v = viewport.Get();
  if (!v) return;
  level = std::clamp(level, 1, Define::LEVEL_AMOUNT);
  // Scroll takes a change, so the current offset is subtracted. For a cell top of 1500, height 200
  // and view 1100, the target is 1500 + 100 - 550 = 1050; from offset 300 that is a move of 750.
  // Near either end Scroll's clamp wins over centring.
  Scroll(CellTop(level) + kCellHeight / 2 - v->size().y / 2 - scrollY());
}

void LevelSelectPopup::ShowVisibleCells() {
  RectTransform* v = viewport.Get();
  if (!v) return;
  // The viewport clips the grid; a cell wholly outside it is switched off, so only what can be
  // seen can be pressed, and one partly under the edge answers once its centre is in.
  const Rect view = v->WorldRect();
  for (size_t i = 0; i < levelBtns.size(); ++i) {
    Button* button = levelBtns[i].Get();
    if (!button) continue;
    const Rect r = static_cast<RectTransform*>(button->transform())->WorldRect();
    const bool seen = r.y < view.y + view.height && r.y + r.height > view.y;
    if (button->gameObject()->activeSelf() != seen) button->gameObject()->SetActive(seen);
    const bool open = i < cells_.size() && cells_[i].state != LevelCell::State::Locked;
    button->interactable = open && view.Contains(r.Center());
  }
}

void LevelSelectPopup::Choose(int level) {
  // A second press while the popup closes must not choose again.
  if (isClosing()) return;
  if (level < 1 || level > static_cast<int>(cells_.size())) return;
  if (cells_[static_cast<size_t>(level - 1)].state == LevelCell::State::Locked) return;
  // Copied before Close so the call still works whatever closing does to this popup.
  std::function<void(int)> choose = onChoose;
  Close();
  if (choose) choose(level);
}

void LevelGridScroller::OnDrag(PointerEventData& e) {
  LevelSelectPopup* p = popup.Get();
  if (!p) return;
  Canvas* canvas = GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The drag is divided by the canvas scale to get canvas units: 30 at scale 1.5 moves the content
  // 20. The floor of 0.01 avoids dividing by zero.
  p->Scroll(e.delta.y / std::max(0.01f, scale));
}

GameObject* BuildLevelSelectPopup(Transform* parent) {
  auto* popup = ui::MakeRect(parent, "PushBoxLevelSelect", ui::Fill())->gameObject()->AddComponent<LevelSelectPopup>();
  RectTransform* frame = ui::MakePopupFrame(popup->transform(), {.size = kFrameSize, .title = "选择关卡",
                                                                 .onClose = [popup] { popup->Close(); }});
  RectTransform* viewport = ui::MakeRect(frame, "viewport", ui::Fill());
  viewport->SetOffsetMin({kViewportInset, kViewportInset});
  viewport->SetOffsetMax({-kViewportInset, -kViewportTop});
  // The invisible image gives drags something to hit in the gaps between buttons.
  auto* hit = viewport->gameObject()->AddComponent<UiImage>();
  hit->color = Color::Clear();
  hit->raycastTarget = true;
  viewport->gameObject()->AddComponent<RectMask2D>();
  viewport->gameObject()->AddComponent<LevelGridScroller>()->popup = popup;
  popup->viewport = viewport;
  // Anchor and pivot at the top centre make the anchored y equal the scroll offset, with 0 showing
  // the first row and larger values lifting lower rows into view.
  RectTransform* content = ui::MakeRect(viewport, "content", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                                              .pivot = {0.5f, 1}, .pos = {0, 0},
                                                              .size = {kFrameSize.x - 2 * kViewportInset, ContentHeight()}});
  popup->content = content;
  // Centre of the first column, chosen so the grid is symmetric about the middle: 4 columns at
  // pitch 200 would sit at -300, -100, 100 and 300.
  const float left = -(LevelSelectPopup::kColumns - 1) * LevelSelectPopup::kColumnPitch / 2;
  for (int level = 1; level <= Define::LEVEL_AMOUNT; ++level) {
    const int column = (level - 1) % LevelSelectPopup::kColumns;
    const Vec2 at{left + static_cast<float>(column) * LevelSelectPopup::kColumnPitch,
                  -CellTop(level) - LevelSelectPopup::kCellHeight / 2};
    Button* button = ui::MakeButton(content, "levelBtns[" + std::to_string(level - 1) + "]",
                                    {.rect = {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at,
                                              {LevelSelectPopup::kCellWidth, LevelSelectPopup::kCellHeight}},
                                     .label = std::to_string(level), .fontSize = 60,
                                     .onClick = [popup, level] { popup->Choose(level); }});
    // The number sits high, the note (best pushes) low, the marks on the corners.
    if (Transform* number = button->transform()->Find("Text")) {
      auto* rt = static_cast<RectTransform*>(number);
      rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rt->SetAnchoredPosition({0, 26});
      rt->SetSizeDelta({LevelSelectPopup::kCellWidth - 16, 80});
    }
    Text* note = ui::MakeText(button->transform(), "note", {.rect = ui::At({0, -44}, {LevelSelectPopup::kCellWidth - 8, 46}),
                                                             .fontSize = 28, .color = palette::kTextLight, .style = FontStyle::Bold});
    note->resizeTextMinSize = 20;
    ui::MakeImage(button->transform(), "star", {.rect = ui::Anchored({1, 1}, {14, 14}, {56, 56}),
                                                 .sprite = ui::IconSprite(Icon::Star)});
    ui::MakeImage(button->transform(), "lock", {.rect = ui::At({0, -40}, {50, 50}),
                                                 .sprite = ui::IconSprite(Icon::Lock, palette::kTextLight)});
    popup->levelBtns.emplace_back(button);
  }
  // onChoose is left for the caller to set; until then a choice only closes the popup.
  return popup->gameObject();
}

}  // namespace mg::pushbox
