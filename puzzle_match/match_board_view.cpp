/*
 * Draws a puzzle board and animates it, keeping one picture reference per cell in arrays that
 * share the row-major Index. Build makes the layers once, fills the arrays from the board and
 * places the tiles, pieces and covers; it has to run before the animations. The animation methods
 * move the slots in views_ and shown_ at once while the tweens run on behind them, so the arrays
 * hold where pieces will end up, not where they are seen. Relayout relies on that to snap pieces
 * into place when the area or canvas scale changes. The caller waits for the returned seconds
 * before it starts the next animation.
 */
#include "puzzle_match/match_board_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lobby/widgets.h"
#include "puzzle_match/booster_art.h"
#include "puzzle_match/piece_art.h"
#include "runtime/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_mask.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/ui_tweens.h"

namespace mg::puzzlematch {
namespace {

// A piece takes nine tenths of its cell's side, which leaves a strip of tile showing around it.
constexpr float kPieceFill = 0.9f;
// A fall lasts kFallBase plus this much per row: three rows take 0.12 + 3 * 0.055 = 0.285 seconds.
constexpr float kFallPerCell = 0.055f;
constexpr float kFallBase = 0.12f;

RectTransform* Layer(Transform* parent, const char* name) { return ui::MakeRect(parent, name, ui::Fill()); }

UiImage* Picture(Transform* parent, const std::string& name, Sprite sprite, float side) {
  return ui::MakeImage(parent, name, {.rect = ui::At({0, 0}, {side, side}), .sprite = sprite});
}

}  // namespace

// The ingredient and the bomb are tested first because their names carry no colour. For the rest
// the value of `special` picks the suffix, so the table's order has to match the order of the
// Special enum; the modulo keeps the index inside the four entries.
std::string PieceObjectName(Piece piece) {
  if (piece.ingredient()) return "ingredient";
  if (piece.special == Special::ColorBomb) return "bomb";
  static const char* kSuffix[] = {"", "H", "V", "B"};
  return "gem" + std::to_string(piece.color) + kSuffix[static_cast<int>(piece.special) % 4];
}

void MatchBoardView::Build(const Board& board) {
  width_ = board.width();
  height_ = board.height();
  // The layers are made on the first Build and kept for later boards. Their order is their drawing
  // order, tiles at the back and the lesson in front, so a new layer must be created at the right
  // place in this list.
  if (!grid_) {
    grid_ = ui::MakeRect(boardArea, "grid", ui::At({0, 0}, {100, 100}));
    tiles_ = Layer(grid_, "tiles");
    iceLayer_ = Layer(grid_, "ice");
    pieces_ = Layer(grid_, "pieces");
    // New pieces enter from above the top row: they show only once inside the board.
    pieces_->gameObject()->AddComponent<RectMask2D>();
    // Crates and chains cover what falls past or sits under them.
    crateLayer_ = Layer(grid_, "crates");
    chainLayer_ = Layer(grid_, "chains");
    effects_ = Layer(grid_, "effects");
    lesson_ = Layer(grid_, "lesson");
  }
  // Pictures of the previous board go before the arrays are resized, as the references in them are
  // the way to find those pictures.
  for (auto* list : {&views_, &tileViews_, &iceViews_, &crateViews_, &chainViews_})
    for (Ref<UiImage>& v : *list)
      if (UiImage* img = v.Get()) Destroy(img->gameObject());
  // The cast comes before the product, so the multiplication is done in size_t and not in int.
  size_t n = static_cast<size_t>(width_) * height_;
  views_.assign(n, {});
  shown_.assign(n, {});
  tileViews_.assign(n, {});
  iceViews_.assign(n, {});
  crateViews_.assign(n, {});
  chainViews_.assign(n, {});
  holes_.assign(n, false);
  // No real area has a negative size, so this makes the Relayout below run in full even when the
  // area is the same as for the last board. It has to come before any Picture call that uses
  // cell_, since the new board may have other dimensions.
  lastArea_ = {-1, -1};
  Relayout();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Cell c{x, y};
      holes_[Index(c)] = board.IsHole(c);
      // A hole gets neither tile nor piece; its slots stay empty, and CellAt refuses it through
      // holes_.
      if (holes_[Index(c)]) continue;
      tileViews_[Index(c)] = Picture(tiles_, "tile", {}, cell_);
      PlaceTile(c);
      if (board.Get(c).present()) MakePiece(c, board.Get(c), c);
    }
  RefreshCovers(board);
}

// Positions are measured from the grid's centre with y upwards, while rows count downwards. With 8
// columns and cells of 100, column 0 is at (0 - 3.5) * 100 = -350 and column 7 at 350. Cells off
// the board work too: row -1 is one cell above the top row, which is where AnimateStep starts new
// pieces.
Vec2 MatchBoardView::PosOf(Cell c) const {
  return {(static_cast<float>(c.x) - (width_ - 1) / 2.0f) * cell_, ((height_ - 1) / 2.0f - static_cast<float>(c.y)) * cell_};
}

// Works on the grid's rectangle on the screen, so the canvas scale needs no separate handling. The
// y axis is flipped: with 8 rows, a point at the very bottom gives 7 - 0 = row 7.
std::optional<Cell> MatchBoardView::CellAt(Vec2 screenPoint) const {
  if (!grid_ || width_ == 0) return std::nullopt;
  Rect r = grid_->WorldRect();
  if (r.width <= 0 || r.height <= 0 || !r.Contains(screenPoint)) return std::nullopt;
  int x = static_cast<int>((screenPoint.x - r.x) / r.width * width_);
  int y = height_ - 1 - static_cast<int>((screenPoint.y - r.y) / r.height * height_);
  // A point exactly on the far edge would come out one past the last column, or as row -1; the
  // clamp brings it back onto the board.
  Cell c{std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)};
  if (holes_[Index(c)]) return std::nullopt;
  return c;
}

// `at` says where the picture is drawn and `holds` which slot records it. Without `holds` the
// caller must store it itself, as AnimateStep does for a new piece once it knows where it lands. A
// picture already in the slot is overwritten, not destroyed, so callers remove it first.
UiImage* MatchBoardView::MakePiece(Cell at, Piece piece, std::optional<Cell> holds) {
  UiImage* img = Picture(pieces_, PieceObjectName(piece), {}, 0);
  img->rectTransform()->SetAnchoredPosition(PosOf(at));
  SizePiece(img, piece);
  if (holds) {
    views_[Index(*holds)] = img;
    shown_[Index(*holds)] = piece;
  }
  return img;
}

void MatchBoardView::SizePiece(UiImage* img, Piece piece) const {
  // Whole screen pixels, painted at that size: the piece maps one texel to each pixel.
  const int pixels = static_cast<int>(std::lround(cell_ * kPieceFill * CanvasScale()));
  img->sprite = art::PieceSprite(piece, pixels);
  // The rounded pixel count is turned back into canvas units. With a cell of 93 and a scale of
  // 1.25, 104.6 rounds to 105 pixels, which is 84 units.
  const float side = static_cast<float>(pixels) / CanvasScale();
  img->rectTransform()->SetSizeDelta({side, side});
}

// Holes have no tile, so they are skipped here. The parity of x + y gives the checkerboard, with
// the top left cell dark.
void MatchBoardView::PlaceTile(Cell c) {
  if (UiImage* t = tileViews_[Index(c)].Get()) {
    t->rectTransform()->SetAnchoredPosition(PosOf(c));
    t->rectTransform()->SetSizeDelta({cell_, cell_});
    t->sprite = art::CellSprite((c.x + c.y) % 2 == 0, TilePixels());
  }
}

// The root canvas carries the scale, even when the board sits in a nested canvas. Without any
// canvas one unit counts as one pixel.
float MatchBoardView::CanvasScale() const {
  Canvas* canvas = boardArea ? boardArea->canvas() : nullptr;
  return canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
}

int MatchBoardView::TilePixels() const { return static_cast<int>(std::lround(cell_ * CanvasScale())); }

// Brings one kind of cover in line with the layer counts from `count`. A count of zero or less
// fades the picture out, a first count creates it without animation, and a changed sprite plays
// the jolt. Sprites are compared instead of counts, so a change that does not alter the picture
// shows no jolt.
void MatchBoardView::RefreshCover(std::vector<Ref<UiImage>>& views, RectTransform* layer, const char* name,
                                  const std::function<int(Cell)>& count, Sprite (*sprite)(int)) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Cell c{x, y};
      int layers = count(c);
      UiImage* img = views[Index(c)].Get();
      if (layers <= 0) {
        if (img) {
          DOScale(img->transform(), 1.3f, kClearTime);
          DOFade(img, 0, kClearTime);
          Destroy(img->gameObject(), kClearTime);
          // The slot is emptied at once although the picture lives on for kClearTime; otherwise
          // the next refresh would start the fade again on an object about to go.
          views[Index(c)] = {};
        }
        continue;
      }
      if (!img) {
        img = Picture(layer, name, sprite(layers), cell_);
        views[Index(c)] = img;
      } else if (img->sprite != sprite(layers)) {
        // A layer broken: the cover jolts and shows one layer fewer.
        KillTweensOf(img->transform(), true);
        img->transform()->SetLocalScale({1.15f, 1.15f, 1});
        DOScale(img->transform(), 1.0f, kClearTime).SetEase(Ease::OutBack);
      }
      img->sprite = sprite(layers);
      img->rectTransform()->SetAnchoredPosition(PosOf(c));
      img->rectTransform()->SetSizeDelta({cell_, cell_});
    }
}

void MatchBoardView::RefreshCovers(const Board& board) {
  RefreshCover(iceViews_, iceLayer_, "ice", [&](Cell c) { return board.Ice(c); }, art::IceSprite);
  RefreshCover(crateViews_, crateLayer_, "crate", [&](Cell c) { return board.Crate(c); }, art::CrateSprite);
  // A chain is there or not, so its count is 0 or 1 and it uses a single picture; the lambda drops
  // the layer number to fit the sprite parameter.
  RefreshCover(chainViews_, chainLayer_, "chain", [&](Cell c) { return board.Chained(c) ? 1 : 0; },
               [](int) { return art::ChainSprite(); });
}

// Cheap to call when nothing has changed, as it leaves once area and scale both equal the last
// ones. Otherwise it sizes the cells and puts tiles, covers and pieces straight to their places.
// The width check also keeps the divisions below from a zero before the first Build.
void MatchBoardView::Relayout() {
  if (!boardArea || !grid_ || width_ == 0) return;
  Vec2 area = boardArea->size();
  // Tiles and pieces are painted in screen pixels: a new canvas scale repaints them too.
  const float scale = CanvasScale();
  if (area == lastArea_ && scale == lastScale_) return;
  lastArea_ = area;
  lastScale_ = scale;
  // The tighter direction decides. An area of 750 by 900 with 8 by 9 cells gives 93.75 and 100, so
  // cells are 93 and the grid 744 by 837. The floor of 20 wins over the area: a very small area
  // gets a grid larger than itself.
  cell_ = std::max(20.0f, std::floor(std::min(area.x / width_, area.y / height_)));
  grid_->SetSizeDelta({cell_ * width_, cell_ * height_});
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Cell c{x, y};
      PlaceTile(c);
      for (auto* covers : {&iceViews_, &crateViews_, &chainViews_})
        if (UiImage* cover = (*covers)[Index(c)].Get()) {
          cover->rectTransform()->SetAnchoredPosition(PosOf(c));
          cover->rectTransform()->SetSizeDelta({cell_, cell_});
        }
      if (UiImage* p = views_[Index(c)].Get()) {
        // A running move still aims at a position worked out from the old cell size, so it is
        // stopped before the piece is set on its slot's cell.
        KillTweensOf(p->rectTransform(), true);
        p->rectTransform()->SetAnchoredPosition(PosOf(c));
        SizePiece(p, shown_[Index(c)]);
      }
    }
}

// Polling each frame picks up a resized area or a new canvas scale without any event for it.
void MatchBoardView::LateUpdate() { Relayout(); }

// Needs a picture in both cells, otherwise nothing moves and the time is 0. A refused swap goes
// there and back in 2 * 0.16 = 0.32 seconds and leaves the slots alone.
float MatchBoardView::AnimateSwap(Cell a, Cell b, bool swingBack) {
  UiImage* va = views_[Index(a)].Get();
  UiImage* vb = views_[Index(b)].Get();
  if (!va || !vb) return 0;
  auto there = [&](UiImage* v, Cell from, Cell to) {
    Sequence s = CreateSequence(v).Append(DOAnchorPos(v->rectTransform(), PosOf(to), kSwapTime).SetEase(Ease::InOutQuad));
    if (swingBack) s.Append(DOAnchorPos(v->rectTransform(), PosOf(from), kSwapTime).SetEase(Ease::InOutQuad));
  };
  there(va, a, b);
  there(vb, b, a);
  // The slots change now, not when the pictures arrive, so an AnimateStep that follows finds each
  // picture under its new cell.
  if (!swingBack) {
    std::swap(views_[Index(a)], views_[Index(b)]);
    std::swap(shown_[Index(a)], shown_[Index(b)]);
  }
  return swingBack ? 2 * kSwapTime : kSwapTime;
}

void MatchBoardView::Flash(Cell at, Special special) {
  // A line clears its whole row or column and no more, so its streak spans the board and
  // stays off the HUD around it.
  auto streak = [&](Vec2 centre, Vec2 size) {
    UiImage* img = ui::MakeImage(effects_, "flash", {.rect = ui::At(centre, size), .sprite = ui::RoundedSprite(Color{1, 1, 0.85f, 0.9f}),
                                                     .type = UiImage::Type::Sliced});
    DOFade(img, 0, 0.35f).SetEase(Ease::InQuad);
    Destroy(img->gameObject(), 0.4f);
  };
  Vec2 p = PosOf(at);
  float w = cell_ * width_, h = cell_ * height_;
  switch (special) {
    case Special::LineH: streak({0, p.y}, {w, cell_ * 0.5f}); break;
    case Special::LineV: streak({p.x, 0}, {cell_ * 0.5f, h}); break;
    case Special::Blast:
    case Special::ColorBomb: {
      UiImage* glow = Picture(effects_, "flash", art::GlowSprite(), cell_);
      glow->rectTransform()->SetAnchoredPosition(PosOf(at));
      // The glow starts one cell wide, so these factors are its final width in cells. It is
      // destroyed shortly after its 0.35 second tweens end.
      DOScale(glow->transform(), special == Special::Blast ? 3.5f : 6.0f, 0.35f).SetEase(Ease::OutQuad);
      DOFade(glow, 0, 0.35f);
      Destroy(glow->gameObject(), 0.4f);
      break;
    }
    case Special::None: break;
  }
}

void MatchBoardView::FloatScore(const CascadeStep& step) {
  // The average below divides by the number of cleared cells, so an empty list must not get past
  // here.
  if (step.cleared.empty() || step.score <= 0) return;
  Vec2 sum{};
  for (const Cleared& c : step.cleared) sum = sum + PosOf(c.cell);
  // The label starts at the average of the cleared positions: for columns 2, 3 and 4 of one row
  // that is column 3.
  Vec2 at = sum * (1.0f / static_cast<float>(step.cleared.size()));
  std::string points = std::to_string(step.score);
  points.insert(points.begin(), '+');
  Text* label = ui::MakeText(effects_, "scorePop", {.rect = ui::At(at, {cell_ * 3, cell_}), .text = points,
                                                    .fontSize = static_cast<int>(cell_ * 0.5f), .color = palette::kTextLight,
                                                    .style = FontStyle::Bold});
  DOAnchorPosY(label->rectTransform(), at.y + cell_ * 0.8f, 0.7f).SetEase(Ease::OutCubic);
  // The fade runs from 0.45 to 0.75 seconds, so the label is invisible before it is destroyed at
  // 0.8.
  DOFade(label, 0, 0.3f).SetDelay(0.45f);
  Destroy(label->gameObject(), 0.8f);
}

// Plays one step of a cascade in the order clear, covers, created pieces, falls. Cleared slots are
// emptied first so that created pieces can take the same cells, and created pieces are in their
// slots before the falls, which may move them on. The result is the time at which the last fall
// lands, and at least kClearTime.
float MatchBoardView::AnimateStep(const CascadeStep& step, const Board& after) {
  FloatScore(step);
  for (auto [c, s] : step.fired) Flash(c, s);
  for (const Cleared& c : step.cleared) {
    UiImage* v = views_[Index(c.cell)].Get();
    // Only the slot is emptied; shown_ keeps its old value, which does no harm because it is read
    // just where views_ has a picture.
    views_[Index(c.cell)] = {};
    if (!v) continue;
    DOScale(v->transform(), 0.2f, kClearTime).SetEase(Ease::InBack);
    DOFade(v, 0, kClearTime);
    Destroy(v->gameObject(), kClearTime + 0.02f);
    UiImage* spark = Picture(effects_, "spark", art::SparkSprite(), cell_ * 0.5f);
    spark->color = art::PieceColor(c.piece.color);
    spark->rectTransform()->SetAnchoredPosition(PosOf(c.cell));
    DOScale(spark->transform(), 2.0f, kClearTime * 1.5f);
    DOFade(spark, 0, kClearTime * 1.5f);
    Destroy(spark->gameObject(), kClearTime * 1.5f + 0.02f);
  }
  RefreshCovers(after);
  for (auto [c, p] : step.created) {
    UiImage* v = MakePiece(c, p, c);
    v->transform()->SetLocalScale({0.2f, 0.2f, 1});
    // The new piece waits 0.12 seconds, so it grows while the cleared ones are in the last part of
    // their shrinking.
    DOScale(v->transform(), 1.0f, kClearTime).SetEase(Ease::OutBack).SetDelay(kClearTime * 0.6f);
  }
  // A piece may move twice in a step (down, then on when an ingredient below it leaves the
  // board): each move starts when the one before it has arrived.
  std::vector<float> arrives(views_.size(), kClearTime);
  float end = kClearTime;
  // The list's order matters: a fall out of a cell must come before another piece's fall into it,
  // or the slot would be overwritten while still needed. For a piece that falls from row 2 to 4
  // and then to 5, the first move runs from 0.2 to 0.43 and the second starts at 0.43 and ends at
  // 0.605.
  for (const Fall& f : step.falls) {
    UiImage* v = nullptr;
    float start = kClearTime;
    // A negative row means a new piece from above the board. It has no slot, so Index must not be
    // called with it.
    if (f.from.y < 0) {
      v = MakePiece(f.from, f.piece);
    } else {
      v = views_[Index(f.from)].Get();
      views_[Index(f.from)] = {};
      start = arrives[Index(f.from)];
    }
    if (!v) continue;
    float time = kFallBase + kFallPerCell * static_cast<float>(f.to.y - f.from.y);
    end = std::max(end, start + time);
    // This test has to come before the slot is written, since a row below the board lies outside
    // the arrays.
    if (f.to.y >= height_) {
      // An ingredient out of the bottom row: it drops below the board (out of sight) and goes.
      DOAnchorPos(v->rectTransform(), PosOf(f.to), time).SetEase(Ease::InQuad).SetDelay(start);
      Destroy(v->gameObject(), start + time + 0.02f);
      continue;
    }
    views_[Index(f.to)] = v;
    shown_[Index(f.to)] = f.piece;
    arrives[Index(f.to)] = start + time;
    DOAnchorPos(v->rectTransform(), PosOf(f.to), time).SetEase(Ease::OutBounce).SetDelay(start);
  }
  return end;
}

// The old pictures shrink away and are gone at 0.22 seconds; only then do the new ones start to
// grow, and they are done at 0.47, within the 0.5 returned. The slots are emptied first because
// MakePiece fills them again at once.
float MatchBoardView::AnimateShuffle(const Board& board) {
  for (Ref<UiImage>& v : views_)
    if (UiImage* img = v.Get()) {
      DOScale(img->transform(), 0.0f, 0.2f).SetEase(Ease::InBack);
      Destroy(img->gameObject(), 0.22f);
      v = {};
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Cell c{x, y};
      if (!board.Get(c).present()) continue;
      UiImage* img = MakePiece(c, board.Get(c), c);
      img->transform()->SetLocalScale({0, 0, 1});
      DOScale(img->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack).SetDelay(0.22f);
    }
  return 0.5f;
}

// A cell off the board is ignored. The old picture goes without animation, as the new one starts
// at 1.6 times its size over the same place.
void MatchBoardView::Replace(Cell c, Piece piece) {
  if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return;
  if (UiImage* old = views_[Index(c)].Get()) Destroy(old->gameObject());
  UiImage* img = MakePiece(c, piece, c);
  img->transform()->SetLocalScale({1.6f, 1.6f, 1});
  DOScale(img->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack);
}

Rect MatchBoardView::boardRect() const { return grid_ ? grid_->WorldRect() : Rect{}; }

Vec2 MatchBoardView::CellScreenCentre(Cell c) const {
  if (!grid_ || width_ == 0) return {};
  Rect r = grid_->WorldRect();
  return {r.x + (static_cast<float>(c.x) + 0.5f) * r.width / width_, r.y + (height_ - static_cast<float>(c.y) - 0.5f) * r.height / height_};
}

void MatchBoardView::ShowLesson(Cell a, Cell b, const std::string& text) {
  HideLesson();
  if (!lesson_) return;
  // The two neighbours make one rectangle; four dark bands cover the rest of the board.
  Vec2 pa = PosOf(a), pb = PosOf(b);
  float half = cell_ / 2;
  float x0 = std::min(pa.x, pb.x) - half, x1 = std::max(pa.x, pb.x) + half;
  float y0 = std::min(pa.y, pb.y) - half, y1 = std::max(pa.y, pb.y) + half;
  float w = cell_ * width_ / 2, h = cell_ * height_ / 2;
  auto band = [&](const char* name, float left, float bottom, float right, float top) {
    // A pair at the edge leaves no room on that side, so that band is dropped. With 8 by 8 cells
    // of 100 and a pair in the top row, y1 is 400 and so is h, which gives the top band no height.
    if (right <= left || top <= bottom) return;
    UiImage* dim = ui::MakeImage(lesson_, name, {.rect = ui::At({(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}),
                                                 .color = Color{0.05f, 0.03f, 0.15f, 0.72f}});
    // The bands and the hand take no touches, so the player can make the swap through them.
    dim->raycastTarget = false;
  };
  band("dimTop", -w, y1, w, h);
  band("dimBottom", -w, -h, w, y0);
  // The side bands reach only from y0 to y1, between the top and bottom bands; an overlap would
  // show as a darker patch.
  band("dimLeft", -w, y0, x0, y1);
  band("dimRight", x1, y0, w, y1);
  UiImage* hand = ui::MakeImage(lesson_, "hand", {.rect = ui::At(pa, {cell_ * 0.9f, cell_ * 0.9f}), .sprite = art::HandSprite()});
  hand->raycastTarget = false;
  // The fingertip sits on the piece: the picture hangs below and right of it.
  Vec2 offset{cell_ * 0.25f, -cell_ * 0.4f};
  hand->rectTransform()->SetAnchoredPosition(pa + offset);
  // The hand swipes for 0.7 seconds, rests for 0.4, then jumps back to the first cell and repeats
  // without end until HideLesson destroys it.
  CreateSequence(hand)
      .Append(DOAnchorPos(hand->rectTransform(), pb + offset, 0.7f).SetEase(Ease::InOutSine))
      .AppendInterval(0.4f)
      .SetLoops(-1, LoopType::Restart);
  // The line sits on the dimmed board, at the edge away from the two cells.
  float bandY = y0 + y1 > 0 ? -h + cell_ * 0.6f : h - cell_ * 0.6f;
  UiImage* back = ui::MakeImage(lesson_, "lessonBand", {.rect = ui::At({0, bandY}, {cell_ * width_, cell_ * 1.1f}),
                                                        .sprite = ui::RoundedSprite(Color{0.1f, 0.08f, 0.25f, 0.92f}),
                                                        .type = UiImage::Type::Sliced});
  Text* line = ui::MakeText(back->transform(), "lessonText", {.rect = ui::Fill(8), .text = text,
                                                              .fontSize = static_cast<int>(std::max(24.0f, cell_ * 0.32f)),
                                                              .color = palette::kTextLight, .style = FontStyle::Bold});
  line->raycastTarget = false;
}

void MatchBoardView::HideLesson() {
  if (!lesson_) return;
  // A copy: outside a frame a destroy takes effect at once and changes the list.
  std::vector<Transform*> parts = lesson_->children();
  for (Transform* t : parts) Destroy(t->gameObject());
}

// Both cells must be on the board, as their slots are read without a check. The glow is in the
// tile layer, so it lies under the ice and the piece.
void MatchBoardView::ShowHint(Cell a, Cell b) {
  HideHint();
  Cell cells[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    // The hint lights the whole cell in gold: a soft glow is lost against the dark tiles.
    UiImage* glow = ui::MakeImage(tiles_, "hint[" + std::to_string(i) + "]",
                                  {.rect = ui::At(PosOf(cells[i]), {cell_, cell_}), .sprite = ui::RoundedSprite(palette::kCoinGold),
                                   .type = UiImage::Type::Sliced});
    glow->color = Color{1, 1, 1, 0.25f};
    DOFade(glow, 0.95f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    hint_[i] = glow;
    // The piece itself is remembered, not its cell, so HideHint resets the right picture even
    // after the slot has changed hands.
    hintPieces_[i] = views_[Index(cells[i])];
    if (UiImage* piece = hintPieces_[i].Get())
      DOScale(piece->transform(), 1.14f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
}

void MatchBoardView::HideHint() {
  for (int i = 0; i < 2; ++i) {
    if (UiImage* glow = hint_[i].Get()) Destroy(glow->gameObject());
    // The hint shows only while the board is still, so the pulse is the piece's one tween.
    if (UiImage* piece = hintPieces_[i].Get()) {
      KillTweensOf(piece->transform());
      // The pulse may be stopped at any size up to 1.14, so the scale is put back by hand after
      // the tween is killed.
      piece->transform()->SetLocalScale({1, 1, 1});
    }
    hint_[i] = {};
    hintPieces_[i] = {};
  }
}

// An empty cell only takes the old mark away. The mark lies in the tile layer, behind the piece it
// marks.
void MatchBoardView::Select(std::optional<Cell> cell) {
  if (UiImage* s = selection_.Get()) Destroy(s->gameObject());
  selection_ = {};
  if (!cell || !tiles_) return;
  UiImage* ring = ui::MakeImage(tiles_, "selection", {.rect = ui::At(PosOf(*cell), {cell_, cell_}),
                                                      .sprite = ui::RoundedSprite(Color{1, 1, 1, 0.45f}),
                                                      .type = UiImage::Type::Sliced});
  selection_ = ring;
}

}  // namespace mg::puzzlematch
