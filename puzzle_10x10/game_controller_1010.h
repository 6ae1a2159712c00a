#pragma once
// The 10x10 board: which cells are filled, where the dragged figure would land (with its
// preview), settling, clearing full columns and rows with their score, the game-over test and
// the revive's cleared cross.
#include <array>
#include <vector>

#include "puzzle_10x10/figures_1010.h"
#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {

class FiguresItem;
class Transform;

// Indexed [X][Y]: X the column from the left, Y the row from the top.
template <class T>
using Grid1010 = std::array<std::array<T, 10>, 10>;
using Board1010 = Grid1010<int>;

struct FullLines1010 {
  std::vector<int> columns;  // X values, ascending
  std::vector<int> rows;     // Y values, ascending
};

class GameController1010 : public Component {
 public:
  static GameController1010* Ins;

  // The board cells, Y = 0 row first and X from 0 to 9 within a row; child 0 of each cell is
  // its preview highlight.
  Ref<Transform> ChessBoardTrans;
  // The board's reference point: cell (X, Y) has its centre gridSize * (X + 1) right of it and
  // gridSize * (Y + 1) below it, so the index mapping lands on the cell under the point.
  Ref<Transform> StartPos;
  int gridCount_X = 10;
  int gridCount_Y = 10;
  int gridCount = 10;
  int gridSize = 86;
  float spacing = 0;
  // StartPos in canvas units (the screen measure of the 1080-wide reference screen).
  Vec2 boardPosition;

  std::vector<Ref<FiguresItem>> ItemsList;
  Ref<FiguresItem> curItem;

  Board1010 ChessBrickArr{};
  Grid1010<Ref<Transform>> chessTrans;
  Grid1010<Ref<GameObject>> chessChildObj;
  int gridIndexX = 0;
  int gridIndexY = 0;
  bool isCanDown = false;
  bool isGameOver = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartGame();
  // The board as it was kept (0 empty, else colour index + 1), with real bricks in its cells.
  void RestoreBoard(const Board1010& cells);
  bool BoardEmpty() const;
  void Initialize();
  // A dragged figure's centre (canvas point) at most half a cell outside the board: only then
  // does it map to a cell (the edge cell, when it is outside).
  bool NearBoard(Vec2 point) const;
  // One axis of the screen-to-cell mapping; positions outside the board give the edge cell.
  int GetGridIndex(float pointer, float board, bool isY) const;
  bool PlacePiece(const Figure1010& figure, int X, int Y, bool showPreview);
  bool CanPlacePiece(const Figure1010& figure);
  void OnEndDrag(FiguresItem* item);
  // A drag that left the window or was cancelled: nothing settles, the preview goes.
  void CancelDrag();
  static FullLines1010 CheckFullRowsAndColumns(const Board1010& board);
  void CheckEliminate();
  void CheckGameOver();
  void FuHuoGoOnGame();
  void PrintBoard() const;

  // The canvas point of a world position (world space under the canvas is screen pixels).
  Vec2 ToCanvasPoint(Vec3 world) const;
  void HideAllHighlights();

 private:
  // Without a score or an animation: a new game, or the revive's cross.
  void EmptyCell(int X, int Y);
  // A cell of a full line: its brick plays its clearing with the line's score.
  void ClearCell(int X, int Y, int score);
  void FlashLine(bool column, int index);
  Transform* Cell(int X, int Y) const;
};

}  // namespace mg
