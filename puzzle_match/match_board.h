#pragma once
// The match-3 board as plain data and plain functions, so the rules run (and are tested and
// measured) without a scene: match detection, swaps, specials and their combinations, gravity
// and refill, cascades, the no-move reshuffle and the hint, and the obstacles: ice under a
// piece, crates in a cell, chains on a piece and ingredients that must fall out at the bottom.
// Row 0 is the top; pieces fall towards higher rows and new ones enter above row 0.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mg {
class Rng;
}

namespace mg::puzzlematch {

enum class Special : uint8_t { None = 0, LineH = 1, LineV = 2, Blast = 3, ColorBomb = 4 };

// A colour bomb has no colour of its own and never lines up with anything. Neither does an
// ingredient: it is moved by swaps and falls, nothing clears it, and it leaves the board when
// it reaches the bottom row.
inline constexpr int8_t kNoPiece = -1;
inline constexpr int8_t kRainbow = 99;
inline constexpr int8_t kIngredient = 98;
inline constexpr int kMaxColors = 6;
inline constexpr int kMaxCrateLayers = 3;

struct Piece {
  int8_t color = kNoPiece;
  Special special = Special::None;
  bool present() const { return color != kNoPiece; }
  bool ingredient() const { return color == kIngredient; }
  bool operator==(const Piece&) const = default;
};

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
  bool operator<(const Cell& o) const { return y != o.y ? y < o.y : x < o.x; }
};

class Board {
 public:
  Board() = default;
  Board(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool InBounds(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_; }
  // A hole is no part of the board: it never holds a piece; pieces fall past it.
  bool IsHole(Cell c) const { return !InBounds(c) || holes_[Index(c)] != 0; }
  void SetHole(Cell c, bool hole);
  // Layers of ice under a piece; each clear of the piece on it melts one.
  int Ice(Cell c) const { return InBounds(c) ? ice_[Index(c)] : 0; }
  void SetIce(Cell c, int layers);
  int IceLeft() const;
  // A crate fills its cell instead of a piece and stays where it is (pieces fall past it, as
  // past a hole); a clear beside it or a special that reaches it breaks one layer a step.
  int Crate(Cell c) const { return InBounds(c) ? crates_[Index(c)] : 0; }
  void SetCrate(Cell c, int layers);
  int CratesLeft() const;
  // A chained piece stays where it is: it cannot be swapped and does not fall. It still
  // lines up; a clear that reaches it breaks the chain and leaves the piece.
  bool Chained(Cell c) const { return InBounds(c) && chains_[Index(c)] != 0; }
  void SetChain(Cell c, bool chained);
  int ChainsLeft() const;
  // A cell that can hold a piece: on the board and no crate in it.
  bool Open(Cell c) const { return !IsHole(c) && Crate(c) == 0; }
  // Pieces fall into and out of a cell that is open and not chained.
  bool Flows(Cell c) const { return Open(c) && !Chained(c); }
  // Ingredients still to come and how many may be on the board at once: a refill drops the
  // next one in (into a column with a way out at the bottom) while fewer are on the board.
  void SetIngredientsToCome(int count, int atOnce);
  int ingredientsToCome() const { return ingredientsToCome_; }
  int ingredientsAtOnce() const { return ingredientsAtOnce_; }
  void TakeIngredientToCome() { ingredientsToCome_ = std::max(0, ingredientsToCome_ - 1); }
  int IngredientsOnBoard() const;
  // Whether an ingredient in column x can leave the board: its bottom cell is part of it.
  bool HasWayOut(int x) const { return !IsHole({x, height_ - 1}); }

  Piece Get(Cell c) const { return InBounds(c) ? pieces_[Index(c)] : Piece{}; }
  void Set(Cell c, Piece p);
  int ColorOf(Cell c) const { return Get(c).color; }

 private:
  size_t Index(Cell c) const { return static_cast<size_t>(c.y) * width_ + c.x; }
  int width_ = 0, height_ = 0;
  std::vector<Piece> pieces_;
  std::vector<uint8_t> holes_;
  std::vector<uint8_t> ice_;
  std::vector<uint8_t> crates_;
  std::vector<uint8_t> chains_;
  int ingredientsToCome_ = 0;
  int ingredientsAtOnce_ = 0;
};

// One group of matched pieces: overlapping runs of one colour join into one group.
struct MatchGroup {
  std::vector<Cell> cells;
  int color = 0;
  int longestRun = 0;
  bool crossing = false;             // a horizontal and a vertical run share a cell (L, T, +)
  Special creates = Special::None;   // what the group leaves behind
  Cell at;                           // where that special appears
};

// Every group on the board. A group with a run of five makes a colour bomb, an L/T a blast, a
// run of four a line clearer (along the run). The special appears on a preferred cell (the
// ones just swapped) when the group holds one, else in the group's middle.
std::vector<MatchGroup> FindMatches(const Board& board, const std::vector<Cell>& preferred = {});

// What one resolution step clears.
struct ClearPlan {
  std::vector<Cell> cells;                           // cleared, their specials fire
  std::vector<Cell> spent;                           // cleared without firing (a combination used them)
  std::vector<std::pair<Cell, Special>> convert;     // pieces turned into a special before they fire
  std::vector<std::pair<Cell, Piece>> create;        // specials left behind by the matches
  bool empty() const { return cells.empty() && spent.empty(); }
};
ClearPlan PlanFromMatches(const std::vector<MatchGroup>& groups);

struct Cleared {
  Cell cell;
  Piece piece;
};
struct Fall {
  Cell from;  // y < 0: a new piece entering from above
  Cell to;
  Piece piece;
};
struct CascadeStep {
  std::vector<Cleared> cleared;                // in firing order
  std::vector<std::pair<Cell, Special>> fired; // specials that went off, and where
  std::vector<std::pair<Cell, Piece>> created;
  std::vector<Cell> iceMelted;
  std::vector<Cell> cratesHit;                 // one layer broken each (0 left: the crate is gone)
  std::vector<Cell> chainsBroken;
  std::vector<Cell> ingredientsOut;            // where each left the board
  // Existing pieces falling and new ones entering, in order; an ingredient leaving the board
  // falls to the row below the last (to.y == height).
  std::vector<Fall> falls;
  int chain = 1;
  int score = 0;
};

inline constexpr int kPointsPerPiece = 40;
inline constexpr int kPointsPerSpecial = 200;
inline constexpr int kPointsPerObstacle = 100;     // a crate layer or a chain broken
inline constexpr int kPointsPerIngredient = 1000;

// Clears the plan's cells (specials fire and may set off others), melts ice, breaks crates and
// chains, puts the created specials, then lets the pieces fall, lets the ingredients that reach
// the bottom row out and fills the gaps with new pieces of `colors` colours.
CascadeStep ApplyStep(Board& board, const ClearPlan& plan, int chain, int colors, Rng& rng);
void ApplyGravity(Board& board, int colors, Rng& rng, std::vector<Fall>* falls);

bool AreNeighbours(Cell a, Cell b);

enum class SwapKind { Invalid, SwungBack, Match, Combination };
struct SwapResult {
  SwapKind kind = SwapKind::Invalid;
  ClearPlan plan;  // the first step's plan when the swap is played
  bool played() const { return kind == SwapKind::Match || kind == SwapKind::Combination; }
};
// Swaps two neighbours. A swap that matches nothing and combines no specials is undone
// (SwungBack). Two specials, or a colour bomb with any piece but an ingredient, make a
// combination. Crates and chained pieces are not swapped (Invalid).
SwapResult TrySwap(Board& board, Cell a, Cell b);

// The whole swap: its first step and every cascade after it until the board is still.
std::vector<CascadeStep> PlaySwap(Board& board, Cell a, Cell b, int colors, Rng& rng);
// Resolves every match on the board (falls and refills included) until it is still.
std::vector<CascadeStep> ResolveBoard(Board& board, int colors, Rng& rng, int firstChain = 1);

// Whether some colouring of the board's pieces could hold a move: three cells in a line and
// a fourth beside one of them that a swap could bring that colour from. A layout without one
// can never be played, however it is filled.
bool CanMakeALine(const Board& board);

// Whether TrySwap would play the swap on a still board (no match on it), found without
// planning it; the board is left as it was.
bool WouldPlay(Board& board, Cell a, Cell b);
// A swap that would be played, or none.
std::optional<std::pair<Cell, Cell>> FindHint(const Board& board);
bool HasMove(const Board& board);
// Fills every empty, non-hole cell so that nothing matches and a move exists.
void FillBoard(Board& board, int colors, Rng& rng);
// Rearranges the pieces (specials, chained pieces and ingredients stay where they are) until
// nothing matches and a move exists; falls back to new colours when the pieces cannot make one.
void Shuffle(Board& board, int colors, Rng& rng);

}  // namespace mg::puzzlematch
