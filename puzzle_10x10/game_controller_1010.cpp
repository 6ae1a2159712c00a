/*
 * Keeps the board of a block puzzle and takes a dragged figure from preview to settled bricks.
 * While curItem is set, Update turns the figure's position into a cell and leaves the answer in
 * gridIndexX, gridIndexY and isCanDown; OnEndDrag settles from those stored values, and
 * CheckEliminate then clears full lines. ChessBrickArr decides what is filled, while chessChildObj
 * holds the brick objects. FiguresItem drives the release: it calls OnEndDrag, empties curItem,
 * deals again if its bricks are gone, and then calls CheckGameOver.
 */
#include "puzzle_10x10/game_controller_1010.h"

#include <cmath>
#include <string>

#include "puzzle_10x10/brick.h"
#include "puzzle_10x10/figures_item.h"
#include "puzzle_10x10/install_puzzle_10x10.h"
#include "puzzle_10x10/puzzle_1010_art.h"
#include "puzzle_10x10/ui_game_manager_1010.h"
#include "runtime/engine.h"
#include "runtime/log.h"
#include "runtime/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"
#include "lobby/first_play_tip.h"

namespace mg {
namespace {

constexpr int kSize = 10;
constexpr float kFlashSeconds = 0.35f;

void SetHighlight(Transform* cell, bool on) {
  if (!cell || cell->childCount() == 0) return;
  GameObject* highlight = cell->GetChild(0)->gameObject();
  if (highlight->activeSelf() != on) highlight->SetActive(on);
}

}  // namespace

GameController1010* GameController1010::Ins = nullptr;

void GameController1010::Awake() {
  Ins = this;
  ChessBrickArr = {};
  chessTrans = {};
  chessChildObj = {};
}

void GameController1010::Start() {
  if (Transform* start = StartPos.Get()) boardPosition = ToCanvasPoint(start->position());
  ShowFirstPlayTip("tips.puzzle_10x10", "把方块拖到棋盘上，填满一行或一列即可消除", Icon::ArrowUp);
}

void GameController1010::OnDestroy() {
  // A board that has since taken Ins in its own Awake keeps it.
  if (Ins == this) Ins = nullptr;
}

// Works in the root canvas's local units, the ones gridSize is given in, so the cell mapping holds
// at any screen scale. Without a canvas the world x and y pass through unchanged.
Vec2 GameController1010::ToCanvasPoint(Vec3 world) const {
  Transform* board = ChessBoardTrans.Get();
  auto* rect = board ? GetRectTransform(board) : nullptr;
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (canvas) canvas = canvas->rootCanvas();
  if (!canvas) return {world.x, world.y};
  canvas->Refresh();
  Vec3 local = canvas->transform()->InverseTransformPoint(world);
  return {local.x, local.y};
}

Transform* GameController1010::Cell(int X, int Y) const {
  Transform* board = ChessBoardTrans.Get();
  // Row by row: cell (3, 2) is child 23. Only the index is range-checked, so X = 10, Y = 0 would
  // give cell (0, 1); callers keep X within 0 to 9.
  int index = Y * kSize + X;
  if (!board || index < 0 || index >= board->childCount()) return nullptr;
  return board->GetChild(index);
}

void GameController1010::StartGame() {
  isCanDown = false;
  isGameOver = false;
  // The board must be empty before the slots deal, because Init tests each new figure against it
  // to choose its dimming.
  Initialize();
  for (const Ref<FiguresItem>& item : ItemsList)
    if (FiguresItem* slot = item.Get()) slot->Init();
}

void GameController1010::RestoreBoard(const Board1010& cells) {
  Initialize();
  for (int X = 0; X < kSize; ++X) {
    for (int Y = 0; Y < kSize; ++Y) {
      if (cells[X][Y] <= 0) continue;
      Transform* cell = Cell(X, Y);
      // A cell whose brick can't be made stays 0 in ChessBrickArr, so no restored cell counts as
      // filled without a brick.
      GameObject* obj = cell ? Engine::Current().Instantiate(kPuzzle1010BrickTemplate, cell) : nullptr;
      if (!obj) continue;
      // Kept values are colour index + 1, so a 3 gives the brick colour 2.
      if (Brick* brick = obj->GetComponent<Brick>()) brick->SetColorIndex(cells[X][Y] - 1);
      obj->transform()->SetLocalPosition({0, 0, 0});
      obj->transform()->SetLocalScale({1, 1, 1});
      obj->SetActive(true);
      ChessBrickArr[X][Y] = cells[X][Y];
      chessChildObj[X][Y] = obj;
    }
  }
}

bool GameController1010::BoardEmpty() const {
  for (const auto& column : ChessBrickArr)
    for (int v : column)
      if (v != 0) return false;
  return true;
}

void GameController1010::Initialize() {
  HideAllHighlights();
  for (int X = 0; X < kSize; ++X)
    for (int Y = 0; Y < kSize; ++Y) EmptyCell(X, Y);
}

// Cell n has its centre n + 1 pitches from the reference point and reaches half a pitch either
// way. With a pitch of 86, a distance of 200 gives 200 / 86 - 0.5 = 1.83, so cell 1, which spans
// 129 to 215. Y is measured downwards, since canvas y grows upwards.
int GameController1010::GetGridIndex(float pointer, float board, bool isY) const {
  float d = isY ? board - pointer : pointer - board;
  float index = std::floor(d / (static_cast<float>(gridSize) + spacing) - 0.5f);
  // Tested and clamped as a float, because converting NaN, infinity or a huge value to int is
  // undefined.
  if (!std::isfinite(index) || index < 0) return 0;
  if (index > kSize - 1) return kSize - 1;
  return static_cast<int>(index);
}

void GameController1010::Update() {
  FiguresItem* item = curItem.Get();
  if (!item || isGameOver) return;
  // Taken again every frame, so a window resized in mid-game keeps the mapping on the cells.
  if (Transform* start = StartPos.Get()) boardPosition = ToCanvasPoint(start->position());
  // A figure's centre cell sits at its local origin, so its position is the point of that cell.
  Vec2 point = ToCanvasPoint(item->transform()->position());
  gridIndexX = GetGridIndex(point.x, boardPosition.x, false);
  gridIndexY = GetGridIndex(point.y, boardPosition.y, true);
  if (!NearBoard(point)) {
    // Well away from the board (in the tray, say), a release puts the figure back.
    HideAllHighlights();
    isCanDown = false;
    return;
  }
  // The release does not test again: OnEndDrag relies on this result and the two indices beside
  // it.
  isCanDown = PlacePiece(item->figure, gridIndexX, gridIndexY, true);
}

// With a pitch of 86 the limit is 946, while the cells span 43 to 903, which leaves 43 on each
// side.
bool GameController1010::NearBoard(Vec2 point) const {
  // The cells span half a pitch to 10.5 pitches from StartPos; half a cell beyond still counts.
  const float limit = static_cast<float>(kSize + 1) * (static_cast<float>(gridSize) + spacing);
  const float dx = point.x - boardPosition.x;
  const float dy = boardPosition.y - point.y;
  return dx >= 0 && dx <= limit && dy >= 0 && dy <= limit;
}

// Tests a figure held by its centre cell at (X, Y) and moves no brick. A figure of 3 rows and 2
// columns has centre (1, 0): at X = 9 it would need columns 9 and 10 and is refused, and at Y = 0
// its top row would be -1. The bounds test must come first, as the grid is read without checks.
bool GameController1010::PlacePiece(const Figure1010& figure, int X, int Y, bool showPreview) {
  FigureCenter c = FindCenterIndex(figure.rows, figure.columns);
  int left = X - c.column;
  int top = Y - c.row;
  if (left < 0 || top < 0 || left + figure.columns > kSize || top + figure.rows > kSize) return false;
  for (int i = 0; i < figure.rows; ++i)
    for (int j = 0; j < figure.columns; ++j)
      if (figure.At(i, j) == 1 && ChessBrickArr[left + j][top + i] > 0) return false;
  if (!showPreview) return true;
  HideAllHighlights();
  for (int i = 0; i < figure.rows; ++i)
    for (int j = 0; j < figure.columns; ++j)
      if (figure.At(i, j) == 1) SetHighlight(Cell(left + j, top + i), true);
  return true;
}

// A figure's centre lies inside its own grid, so trying every board cell as the centre covers
// every possible placement.
bool GameController1010::CanPlacePiece(const Figure1010& figure) {
  for (int X = 0; X < kSize; ++X)
    for (int Y = 0; Y < kSize; ++Y)
      if (PlacePiece(figure, X, Y, false)) return true;
  return false;
}

void GameController1010::HideAllHighlights() {
  for (int index = 0; index < kSize * kSize; ++index) SetHighlight(Cell(index % kSize, index / kSize), false);
}

void GameController1010::OnEndDrag(FiguresItem* item) {
  HideAllHighlights();
  Log(std::string("isCanDown: ") + (isCanDown ? "True" : "False"));
  // On a refusal the bricks stay in the slot, and the caller's ResetPos takes the figure back to
  // the tray.
  if (!isCanDown || isGameOver || !item) return;
  // Used up here, so the second release event of the same drag cannot settle anything.
  isCanDown = false;
  const Figure1010& figure = item->figure;
  FigureCenter c = FindCenterIndex(figure.rows, figure.columns);
  // Taken before the loop, since moving a brick to a cell removes it from the slot's children. The
  // loop below must run in the same row-by-row order as FiguresItem::Init, so each brick meets its
  // own cell.
  std::vector<GameObject*> bricks = item->Bricks();
  size_t next = 0;
  for (int i = 0; i < figure.rows; ++i) {
    for (int j = 0; j < figure.columns; ++j) {
      if (figure.At(i, j) != 1) continue;
      int X = gridIndexX + j - c.column;
      int Y = gridIndexY + i - c.row;
      // The + 1 keeps colour 0 apart from an empty cell.
      ChessBrickArr[X][Y] = item->ColorIndex + 1;
      if (next >= bricks.size()) continue;
      GameObject* brick = bricks[next++];
      Transform* cell = chessTrans[X][Y].Get();
      if (!cell) cell = Cell(X, Y);
      if (!cell) continue;
      brick->transform()->SetParent(cell, false);
      brick->transform()->SetLocalPosition({0, 0, 0});
      brick->transform()->SetLocalScale({1, 1, 1});
      chessChildObj[X][Y] = brick;
    }
  }
  if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->PlayPlaceAudio();
  // Runs once the whole figure is in the grid, and before the caller's game-over test, which then
  // sees the freed cells.
  CheckEliminate();
  if (Engine::Current().config().devMode) PrintBoard();
}

void GameController1010::CancelDrag() {
  HideAllHighlights();
  isCanDown = false;
  // With curItem empty, Update stops and cannot light the preview again on the next frame.
  curItem.Reset();
}

FullLines1010 GameController1010::CheckFullRowsAndColumns(const Board1010& board) {
  FullLines1010 lines;
  for (int X = 0; X < kSize; ++X) {
    bool full = true;
    for (int Y = 0; Y < kSize && full; ++Y) full = board[X][Y] != 0;
    if (full) lines.columns.push_back(X);
  }
  for (int Y = 0; Y < kSize; ++Y) {
    bool full = true;
    for (int X = 0; X < kSize && full; ++X) full = board[X][Y] != 0;
    if (full) lines.rows.push_back(Y);
  }
  return lines;
}

void GameController1010::EmptyCell(int X, int Y) {
  ChessBrickArr[X][Y] = 0;
  chessTrans[X][Y] = Cell(X, Y);
  if (GameObject* brick = chessChildObj[X][Y].Get()) mg::Destroy(brick);
  chessChildObj[X][Y].Reset();
}

// A cell where a full column and a full row cross comes here twice, once with each line's score.
void GameController1010::ClearCell(int X, int Y, int score) {
  ChessBrickArr[X][Y] = 0;
  if (GameObject* obj = chessChildObj[X][Y].Get())
    if (Brick* brick = obj->GetComponent<Brick>()) brick->Destroy(score);
  if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->SetScore(score);
}

void GameController1010::CheckEliminate() {
  // Both lists are taken before anything is cleared; emptying a column first would leave a gap in
  // each full row it crosses.
  FullLines1010 lines = CheckFullRowsAndColumns(ChessBrickArr);
  int k = 0;
  for (int X : lines.columns) {
    // The score per cell rises by 10 with each line, columns before rows. One column and one row
    // together give 10 for each column cell and 20 for each row cell.
    int score = 10 * ++k;
    for (int Y = 0; Y < kSize; ++Y) ClearCell(X, Y, score);
    FlashLine(true, X);
    if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->PlayScoreAudio();
  }
  for (int Y : lines.rows) {
    int score = 10 * ++k;
    for (int X = 0; X < kSize; ++X) ClearCell(X, Y, score);
    FlashLine(false, Y);
    if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->PlayScoreAudio();
  }
}

void GameController1010::FlashLine(bool column, int index) {
  Transform* first = Cell(column ? index : 0, column ? 0 : index);
  Transform* last = Cell(column ? index : kSize - 1, column ? kSize - 1 : index);
  Transform* board = ChessBoardTrans.Get();
  if (!first || !last || !board) return;
  GameObject* flash = GameObject::CreateWith<RectTransform>("LineFlash", board->parent());
  auto* rt = static_cast<RectTransform*>(flash->transform());
  Vec3 a = first->localPosition(), b = last->localPosition();
  float pitch = static_cast<float>(gridSize) + spacing;
  Vec3 boardLocal = board->localPosition();
  // Cell positions are local to the board, so the board's own position is added to reach its
  // parent's space, where the flash lives. The midpoint of the end cells is the line's centre.
  rt->SetAnchoredPosition({boardLocal.x + (a.x + b.x) / 2, boardLocal.y + (a.y + b.y) / 2});
  rt->SetSizeDelta(column ? Vec2{pitch, pitch * kSize} : Vec2{pitch * kSize, pitch});
  auto* image = flash->AddComponent<UiImage>();
  image->sprite = puzzle1010::art::LineFlash();
  image->type = UiImage::Type::Sliced;
  // The flash lies over the cells and must not take the pointer.
  image->raycastTarget = false;
  image->color = Color::White().WithAlpha(0.9f);
  DOFade(image, 0, kFlashSeconds).SetEase(Ease::OutQuad);
  mg::Destroy(flash, kFlashSeconds);
}

void GameController1010::CheckGameOver() {
  // Assumes the end until one slot's figure fits; with no slots at all the game counts as over.
  isGameOver = true;
  for (size_t i = 0; i < ItemsList.size(); ++i) {
    FiguresItem* item = ItemsList[i].Get();
    if (!item) continue;
    const bool fits = CanPlacePiece(item->figure);
    // Every slot is tried, not only up to the first fit: each shows whether it still fits.
    item->SetFitsNowhere(!fits);
    if (fits && isGameOver) {
      Log("判断游戏是否结束 :" + std::to_string(i));
      isGameOver = false;
    }
  }
  Log(std::string("判断游戏是否结束 :") + (isGameOver ? "True" : "False"));
  if (isGameOver)
    if (UIGameManager1010* ui = UIGameManager1010::Ins) ui->ShowFuHuoPanel();
}

void GameController1010::FuHuoGoOnGame() {
  isCanDown = false;
  isGameOver = false;
  // Columns 3 to 5 and rows 3 to 5 make 30 + 30 - 9 = 51 emptied cells.
  for (int X = 0; X < kSize; ++X)
    for (int Y = 0; Y < kSize; ++Y)
      if ((X >= 3 && X <= 5) || (Y >= 3 && Y <= 5)) EmptyCell(X, Y);
  // The cross lights up as it empties, so the player sees what the revive gave.
  for (int line = 3; line <= 5; ++line) {
    FlashLine(true, line);
    FlashLine(false, line);
  }
  // Dealt after the cross is emptied, so each new figure's dimming is judged on the opened board.
  for (const Ref<FiguresItem>& item : ItemsList)
    if (FiguresItem* slot = item.Get()) slot->Init();
}

void GameController1010::PrintBoard() const {
  std::string out;
  // X is the outer loop, so each printed line is a board column, read from top to bottom.
  for (int X = 0; X < kSize; ++X) {
    for (int Y = 0; Y < kSize; ++Y) {
      if (Y > 0) out += " ";
      out += std::to_string(ChessBrickArr[X][Y]);
    }
    out += " \n";
  }
  Log(out);
}

}  // namespace mg
