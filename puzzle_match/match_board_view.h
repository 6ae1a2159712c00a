#pragma once
// The board on the screen: a tile per cell, the ice, a picture per piece, the crates and chains
// over them, and the animations
// of swaps, clears, specials going off, falls and reshuffles. It follows the model it is
// given; the rules stay in match_board.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "puzzle_match/match_board.h"
#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object.h"
#include "runtime/render/sprite.h"

namespace mg {
class GameObject;
class RectTransform;
class UiImage;
}  // namespace mg

namespace mg::puzzlematch {

// A piece's object name tells what it is ("gem3", "gem3H" a row clearer, "gem3V" a column
// clearer, "gem3B" a blast, "bomb", "ingredient"), so a dump of the board reads as the board.
std::string PieceObjectName(Piece piece);

class MatchBoardView : public Component {
 public:
  // The area the board may fill; the grid is centred in it with square cells.
  RectTransform* boardArea = nullptr;

  static constexpr float kSwapTime = 0.16f;
  static constexpr float kClearTime = 0.2f;

  void Build(const Board& board);
  float cellSize() const { return cell_; }
  // The cell under a screen point, if it is part of the board.
  std::optional<Cell> CellAt(Vec2 screenPoint) const;

  // Each returns how long its animation runs.
  float AnimateSwap(Cell a, Cell b, bool swingBack);
  float AnimateStep(const CascadeStep& step, const Board& after);
  float AnimateShuffle(const Board& board);
  // The piece at a cell becomes another (a special made in place), with a pop.
  void Replace(Cell c, Piece piece);
  // The grid on the screen.
  Rect boardRect() const;
  // Where a cell's centre is on the screen, for effects outside the board.
  Vec2 CellScreenCentre(Cell c) const;

  // A guided swap: the board dimmed but for the two cells, a hand swiping from a to b and a
  // line of text above the board.
  void ShowLesson(Cell a, Cell b, const std::string& text);
  void HideLesson();

  void ShowHint(Cell a, Cell b);
  void HideHint();
  void Select(std::optional<Cell> cell);

  void LateUpdate() override;

 private:
  size_t Index(Cell c) const { return static_cast<size_t>(c.y) * width_ + c.x; }
  Vec2 PosOf(Cell c) const;
  // A piece's picture at a cell; `holds` is the cell whose piece it becomes, if any.
  UiImage* MakePiece(Cell at, Piece piece, std::optional<Cell> holds = std::nullopt);
  // The piece's side and sprite for the cell size, in whole screen pixels.
  void SizePiece(UiImage* img, Piece piece) const;
  void PlaceTile(Cell c);
  // Screen pixels per canvas unit.
  float CanvasScale() const;
  // A cell's side in screen pixels, to which its tile is painted.
  int TilePixels() const;
  // Ice, crates and chains as the board has them now.
  void RefreshCovers(const Board& board);
  void RefreshCover(std::vector<Ref<UiImage>>& views, RectTransform* layer, const char* name,
                    const std::function<int(Cell)>& count, Sprite (*sprite)(int));
  void Relayout();
  void Flash(Cell at, Special special);
  // The points of a step rise from where its pieces went.
  void FloatScore(const CascadeStep& step);

  int width_ = 0, height_ = 0;
  float cell_ = 100;
  Vec2 lastArea_{-1, -1};
  float lastScale_ = 0;
  RectTransform* grid_ = nullptr;
  RectTransform* tiles_ = nullptr;
  RectTransform* iceLayer_ = nullptr;
  RectTransform* pieces_ = nullptr;
  RectTransform* crateLayer_ = nullptr;
  RectTransform* chainLayer_ = nullptr;
  RectTransform* effects_ = nullptr;
  RectTransform* lesson_ = nullptr;
  std::vector<Ref<UiImage>> views_;
  // The piece each of views_ shows, so a new cell size repaints it.
  std::vector<Piece> shown_;
  std::vector<Ref<UiImage>> tileViews_;
  std::vector<Ref<UiImage>> iceViews_;
  std::vector<Ref<UiImage>> crateViews_;
  std::vector<Ref<UiImage>> chainViews_;
  std::vector<bool> holes_;
  Ref<UiImage> selection_;
  Ref<UiImage> hint_[2];
  Ref<UiImage> hintPieces_[2];
};

}  // namespace mg::puzzlematch
