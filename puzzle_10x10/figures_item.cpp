#include "puzzle_10x10/figures_item.h"

#include "lobby/play_sound.h"
#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/game_controller_1010.h"
#include "puzzle_10x10/puzzle_1010_sounds.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_group.h"
#include "runtime/ui/rect_transform.h"

namespace mg {
namespace {

constexpr int kColors = Brick::kColors;

// Pointer positions are screen points of the game's viewport (bottom-left origin); the side
// bars of a wide window are still the window, and dragging over them keeps the figure.
bool OutsideWindow(Vec2 p) {
  const Viewport& v = Engine::Current().viewport();
  float left = static_cast<float>(-v.offset.x);
  float right = static_cast<float>(v.window.x - v.offset.x);
  float bottom = static_cast<float>(v.offset.y + v.size.y - v.window.y);
  float top = static_cast<float>(v.offset.y + v.size.y);
  return p.x < left || p.x > right || p.y < bottom || p.y > top;
}

}  // namespace

void FiguresItem::Awake() {
  startPosition = transform()->localPosition();
  _figures = &Figures1010::Figures();
}

std::vector<GameObject*> FiguresItem::Bricks() const {
  std::vector<GameObject*> out;
  for (Transform* child : transform()->children())
    if (!child->gameObject()->IsDestroyRequested()) out.push_back(child->gameObject());
  return out;
}

void FiguresItem::Init() {
  int index = Random::Range(0, Figures1010::kCount);
  int color = Random::Range(0, kColors);
  Init(index, color);
}

void FiguresItem::Init(int index, int colorIndex) {
  for (GameObject* old : Bricks()) mg::Destroy(old);
  if (!_figures) _figures = &Figures1010::Figures();
  figureIndex = index;
  figure = (*_figures)[static_cast<size_t>(index)];
  ColorIndex = colorIndex;
  center = FindCenterIndex(figure.rows, figure.columns);
  float pitch = Pitch();
  for (int i = 0; i < figure.rows; ++i) {
    for (int j = 0; j < figure.columns; ++j) {
      if (figure.At(i, j) != 1) continue;
      GameObject* obj = Engine::Current().Instantiate(emptyBrickPrefab, transform());
      if (!obj) {
        LogError("10x10: no brick template " + emptyBrickPrefab);
        return;
      }
      if (Brick* brick = obj->GetComponent<Brick>()) brick->SetColorIndex(ColorIndex);
      obj->transform()->SetLocalPosition(
          {pitch * static_cast<float>(j - center.column), pitch * static_cast<float>(center.row - i), 0});
      obj->SetActive(true);
    }
  }
  GameController1010* board = GameController1010::Ins;
  mFitsNowhere = board && !board->CanPlacePiece(figure);
  ResetPos();
}

void FiguresItem::SetFitsNowhere(bool nowhere) {
  if (mFitsNowhere == nowhere) return;
  mFitsNowhere = nowhere;
  // Only a figure at rest shows it; one in flight keeps its look until it is back.
  if (GameController1010* board = GameController1010::Ins; board && board->curItem.Get() == this) return;
  if (auto* group = GetComponent<CanvasGroup>()) group->alpha = nowhere ? kNoFitAlpha : 1;
}

void FiguresItem::ResetPos() {
  KillTweensOf(transform());
  Vec3 p = startPosition;
  // Half a cell at tray size, so that a figure of even width or height sits centred.
  float half = Pitch() * 0.5f * kTrayScale;
  if (figure.columns % 2 == 0) p.x -= half;
  if (figure.rows % 2 == 0) p.y += half;
  transform()->SetLocalPosition(p);
  transform()->SetLocalScale({kTrayScale, kTrayScale, kTrayScale});
  if (auto* group = GetComponent<CanvasGroup>()) group->alpha = mFitsNowhere ? kNoFitAlpha : 1;
}

Vec3 FiguresItem::PointerWorld(const PointerEventData& eventData) const {
  // Under a screen-space canvas, world space is screen pixels.
  return {eventData.position.x, eventData.position.y, 0};
}

void FiguresItem::OnPointerDown(PointerEventData& eventData) {
  GameController1010* board = GameController1010::Ins;
  // One figure at a time: a second finger, also on the figure in flight, is not ours.
  if (board && board->curItem) {
    if (board->curItem.Get() != this) mPressPointer = kNoPointer;
    return;
  }
  mPressPointer = eventData.pointerId;
  mIgnorePress = false;
}

bool FiguresItem::Ignored(const PointerEventData& eventData) const {
  return mIgnorePress || eventData.pointerId != mPressPointer;
}

void FiguresItem::OnBeginDrag(PointerEventData& eventData) {
  GameController1010* board = GameController1010::Ins;
  if (Ignored(eventData) || !board) return;
  board->curItem = this;
  transform()->SetAsLastSibling();  // above the other slots while it travels
  DOScale(transform(), 1.0f, 0.1f);
  // See-through while it travels, so the preview under it shows.
  if (auto* group = GetComponent<CanvasGroup>()) group->alpha = kDragAlpha;
  float scale = 1;
  if (auto* rt = GetRectTransform(this))
    if (Canvas* canvas = rt->canvas()) scale = canvas->rootCanvas()->scaleFactor();
  // From the press, not from where the drag began, so the figure keeps to the finger exactly.
  Vec3 press{eventData.pressPosition.x, eventData.pressPosition.y, 0};
  offset = transform()->position() - press + Vec3{0, kLift * scale, 0};
  PlaySound::Play(puzzle1010::sounds::kPickUp);
}

void FiguresItem::OnDrag(PointerEventData& eventData) {
  if (Ignored(eventData)) return;
  if (OutsideWindow(eventData.position)) {
    Abandon();
    return;
  }
  transform()->SetPosition(PointerWorld(eventData) + offset);
}

void FiguresItem::Abandon() {
  mIgnorePress = true;
  if (GameController1010* board = GameController1010::Ins)
    if (board->curItem.Get() == this) board->CancelDrag();
  ResetPos();
}

void FiguresItem::OnEndDrag(PointerEventData& eventData) {
  Log("OnEndDrag");
  OnRelease(eventData);
}

void FiguresItem::OnPointerUp(PointerEventData& eventData) {
  Log("OnPointerUp");
  OnRelease(eventData);
}

void FiguresItem::OnRelease(const PointerEventData& eventData) {
  if (eventData.pointerId != mPressPointer) return;
  if (eventData.canceled) Abandon();
  if (mIgnorePress) return;
  OnItemEndDrag();
}

void FiguresItem::OnItemEndDrag() {
  GameController1010* board = GameController1010::Ins;
  if (board) {
    board->OnEndDrag(this);
    board->curItem.Reset();
  }
  ResetPos();
  if (Bricks().empty()) Init();
  if (board) board->CheckGameOver();
  if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->KeepRun();
}

}  // namespace mg
