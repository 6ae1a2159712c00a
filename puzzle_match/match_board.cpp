/*
 * Runs the match-3 rules on a Board that the caller owns and passes in. A swap goes through
 * TrySwap, which leaves the two pieces exchanged and returns a ClearPlan; ApplyStep carries that
 * plan out, drops and refills the columns and reports what happened as a CascadeStep. ResolveBoard
 * then repeats FindMatches, PlanFromMatches and ApplyStep until nothing lines up. A plan names
 * cells of the board as it stood when planned, so it has to be applied before anything else
 * changes the board. Chance enters only through the caller's Rng, so adding, dropping or
 * reordering a draw changes every later refill.
 */
#include "puzzle_match/match_board.h"

#include <algorithm>
#include <array>
#include <deque>

#include "runtime/rng.h"

namespace mg::puzzlematch {

// The initialisers lean on the member order in the class: width_ and height_ are set before
// pieces_ is sized from them, and pieces_ before the four layers copy its size. A negative side
// becomes 0, which gives an empty board where every cell counts as a hole.
Board::Board(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pieces_(static_cast<size_t>(width_) * height_), holes_(pieces_.size(), 0), ice_(pieces_.size(), 0),
      crates_(pieces_.size(), 0), chains_(pieces_.size(), 0) {}

// Making a hole also wipes the cell's piece, ice, crate and chain. The totals such as IceLeft add
// up whole layers without looking at holes, so anything left behind would count as a goal nobody
// can reach. Turning a hole back gives an empty open cell.
void Board::SetHole(Cell c, bool hole) {
  if (!InBounds(c)) return;
  holes_[Index(c)] = hole ? 1 : 0;
  if (hole) {
    pieces_[Index(c)] = {};
    ice_[Index(c)] = 0;
    crates_[Index(c)] = 0;
    chains_[Index(c)] = 0;
  }
}

// A crate replaces the piece and its chain but leaves the ice, which is there again once the crate
// is gone. With 0 layers the cell simply becomes open, and a piece already in it is kept.
void Board::SetCrate(Cell c, int layers) {
  if (!InBounds(c) || IsHole(c)) return;
  crates_[Index(c)] = static_cast<uint8_t>(std::clamp(layers, 0, kMaxCrateLayers));
  if (layers > 0) {
    pieces_[Index(c)] = {};
    chains_[Index(c)] = 0;
  }
}

int Board::CratesLeft() const {
  int n = 0;
  for (uint8_t layers : crates_) n += layers;
  return n;
}

// The chain belongs to the cell, not to the Piece: Set neither adds nor removes it. A cell with a
// crate or a hole ignores the call.
void Board::SetChain(Cell c, bool chained) {
  if (Open(c)) chains_[Index(c)] = chained ? 1 : 0;
}

int Board::ChainsLeft() const {
  int n = 0;
  for (uint8_t chain : chains_) n += chain;
  return n;
}

// At least one ingredient is allowed at once, otherwise the refill's test "fewer on the board than
// allowed" could never pass and those to come would never arrive.
void Board::SetIngredientsToCome(int count, int atOnce) {
  ingredientsToCome_ = std::max(0, count);
  ingredientsAtOnce_ = std::max(1, atOnce);
}

int Board::IngredientsOnBoard() const {
  int n = 0;
  for (const Piece& p : pieces_) n += p.ingredient() ? 1 : 0;
  return n;
}

void Board::SetIce(Cell c, int layers) {
  if (InBounds(c) && !IsHole(c)) ice_[Index(c)] = static_cast<uint8_t>(std::clamp(layers, 0, 9));
}

int Board::IceLeft() const {
  int n = 0;
  for (uint8_t layers : ice_) n += layers;
  return n;
}

// Writes to a hole, a crate or a cell off the board are dropped without notice, so a piece can
// never share a cell with a crate.
void Board::Set(Cell c, Piece p) {
  if (Open(c)) pieces_[Index(c)] = p;
}

namespace {

// Chained pieces pass this test on purpose: they cannot move, but they still count in a line.
bool Matchable(const Board& board, Cell c) {
  Piece p = board.Get(c);
  return p.present() && p.color != kRainbow && !p.ingredient() && !board.IsHole(c);
}

// A piece the player may move: not in a crate, not chained.
bool Swappable(const Board& board, Cell c) { return board.Flows(c) && board.Get(c).present(); }

struct Run {
  std::vector<Cell> cells;
  int color;
  bool horizontal;
};

// Scans each row (or column) once and keeps the longest stretches of one colour, so a line of five
// is one run and not three overlapping ones. For A A A B B B B it yields cells 0 to 2 and 3 to 6.
std::vector<Run> FindRuns(const Board& board, bool horizontal) {
  std::vector<Run> runs;
  int outer = horizontal ? board.height() : board.width();
  int inner = horizontal ? board.width() : board.height();
  for (int o = 0; o < outer; ++o) {
    int i = 0;
    while (i < inner) {
      auto cellAt = [&](int k) { return horizontal ? Cell{k, o} : Cell{o, k}; };
      Cell start = cellAt(i);
      if (!Matchable(board, start)) {
        ++i;
        continue;
      }
      int color = board.ColorOf(start);
      int j = i + 1;
      while (j < inner && Matchable(board, cellAt(j)) && board.ColorOf(cellAt(j)) == color) ++j;
      if (j - i >= 3) {
        Run run{{}, color, horizontal};
        for (int k = i; k < j; ++k) run.cells.push_back(cellAt(k));
        runs.push_back(std::move(run));
      }
      // The cell at j ended this run but may begin the next, so the scan resumes on it rather than
      // after it.
      i = j;
    }
  }
  return runs;
}

// Called with one run across and one down, which can cross in one cell at most, so the first
// common cell is the only one.
bool Shares(const Run& a, const Run& b, Cell* shared) {
  for (Cell c : a.cells)
    if (std::find(b.cells.begin(), b.cells.end(), c) != b.cells.end()) {
      *shared = c;
      return true;
    }
  return false;
}

// Runs of three or more through c, across and down.
bool MatchesAt(const Board& board, Cell c) {
  if (!Matchable(board, c)) return false;
  int color = board.ColorOf(c);
  auto same = [&](Cell d) { return Matchable(board, d) && board.ColorOf(d) == color; };
  // Counts equal neighbours in one direction, without c itself. The walk needs no bounds test: off
  // the board Get returns an empty piece, which is not matchable and ends it.
  auto count = [&](int dx, int dy) {
    int n = 0;
    for (Cell d{c.x + dx, c.y + dy}; same(d); d = {d.x + dx, d.y + dy}) ++n;
    return n;
  };
  // Two equal neighbours plus c make three: one to the left and one to the right is 1 + 1 = 2,
  // which is enough, while one to the left and one above is not a line.
  return count(-1, 0) + count(1, 0) >= 2 || count(0, -1) + count(0, 1) >= 2;
}

void AddUnique(std::vector<Cell>& cells, Cell c) {
  if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
}

std::vector<Cell> CellsOfColor(const Board& board, int color) {
  std::vector<Cell> cells;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Piece p = board.Get({x, y}); p.present() && p.color == color) cells.push_back({x, y});
  return cells;
}

// The colour a bomb set off by something else takes: the commonest one, lowest on ties, so
// the result does not depend on chance.
int CommonestColor(const Board& board) {
  // The range test keeps the rainbow (99), ingredients (98) and empty cells (-1) from indexing the
  // array. Counts of 3, 5, 5, 0, 0, 0 give colour 1, and a board without colours gives 0.
  std::array<int, kMaxColors> counts{};
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Piece p = board.Get({x, y}); p.present() && p.color >= 0 && p.color < kMaxColors) ++counts[p.color];
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// The square is cut off at the board's edge but may include holes, crates and empty cells. The
// lists built here and by AddRow and AddColumn can also repeat cells; ApplyStep sorts all that out
// as it clears.
void AddArea(const Board& board, std::vector<Cell>& cells, Cell centre, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (Cell c{centre.x + dx, centre.y + dy}; board.InBounds(c)) cells.push_back(c);
}
void AddRow(const Board& board, std::vector<Cell>& cells, int y) {
  if (y < 0 || y >= board.height()) return;
  for (int x = 0; x < board.width(); ++x) cells.push_back({x, y});
}
void AddColumn(const Board& board, std::vector<Cell>& cells, int x) {
  if (x < 0 || x >= board.width()) return;
  for (int y = 0; y < board.height(); ++y) cells.push_back({x, y});
}

bool IsLine(Special s) { return s == Special::LineH || s == Special::LineV; }

// A swap that needs no line: two specials, or a colour bomb with anything but an ingredient.
bool Combines(Piece a, Piece b) {
  if (a.ingredient() || b.ingredient()) return false;
  return a.special == Special::ColorBomb || b.special == Special::ColorBomb ||
         (a.special != Special::None && b.special != Special::None);
}

// The cells a special clears when it goes off at c.
std::vector<Cell> Effect(const Board& board, Cell c, Special s) {
  std::vector<Cell> cells;
  switch (s) {
    case Special::LineH: AddRow(board, cells, c.y); break;
    case Special::LineV: AddColumn(board, cells, c.x); break;
    case Special::Blast: AddArea(board, cells, c, 1); break;
    case Special::ColorBomb: cells = CellsOfColor(board, CommonestColor(board)); break;
    case Special::None: break;
  }
  return cells;
}

// Two specials swapped together; the piece moved by the player now sits at b.
ClearPlan CombinationPlan(const Board& board, Cell a, Cell b) {
  ClearPlan plan;
  Piece pa = board.Get(a), pb = board.Get(b);
  if (pa.special == Special::ColorBomb && pb.special == Special::ColorBomb) {
    plan.spent = {a, b};
    for (int y = 0; y < board.height(); ++y)
      for (int x = 0; x < board.width(); ++x)
        if (Cell c{x, y}; c != a && c != b && board.Get(c).present() && !board.Get(c).ingredient()) plan.cells.push_back(c);
    return plan;
  }
  if (pa.special == Special::ColorBomb || pb.special == Special::ColorBomb) {
    // Only one of the two is a bomb here, as the pair of bombs has returned above. The partner is
    // not put in spent: it has the wanted colour, so CellsOfColor already lists it.
    Cell bomb = pa.special == Special::ColorBomb ? a : b;
    Cell other = bomb == a ? b : a;
    Piece op = board.Get(other);
    plan.spent = {bomb};
    plan.cells = CellsOfColor(board, op.color);
    if (op.special != Special::None) {
      // Every piece of the colour becomes a special of the partner's kind and goes off.
      bool across = true;
      for (Cell c : plan.cells) {
        // The partner keeps its own special and goes off as that, without using up a turn of the
        // row/column alternation. The others take LineH, LineV, LineH and so on in reading order.
        if (c == other) continue;
        Special s = op.special == Special::Blast ? Special::Blast : (across ? Special::LineH : Special::LineV);
        across = !across;
        plan.convert.push_back({c, s});
      }
    }
    return plan;
  }
  plan.spent = {a, b};
  if (IsLine(pa.special) && IsLine(pb.special)) {
    AddRow(board, plan.cells, b.y);
    AddColumn(board, plan.cells, b.x);
  } else if (pa.special == Special::Blast && pb.special == Special::Blast) {
    // Radius 2 is a square of 5 by 5 cells, against 3 by 3 for a single blast.
    AddArea(board, plan.cells, b, 2);
  } else {
    // A line with a blast clears three rows and three columns centred on b; AddRow and AddColumn
    // skip those that fall outside the board.
    for (int d = -1; d <= 1; ++d) {
      AddRow(board, plan.cells, b.y + d);
      AddColumn(board, plan.cells, b.x + d);
    }
  }
  return plan;
}

}  // namespace

std::vector<MatchGroup> FindMatches(const Board& board, const std::vector<Cell>& preferred) {
  std::vector<Run> runs = FindRuns(board, true);
  std::vector<Run> down = FindRuns(board, false);
  // Runs before this index lie across and those from it on run down. Two runs in the same
  // direction never share a cell, so only pairs from either side need testing.
  size_t across = runs.size();
  runs.insert(runs.end(), down.begin(), down.end());

  // Runs that share a cell join: each group is named by its lowest run index.
  std::vector<size_t> parent(runs.size());
  for (size_t i = 0; i < parent.size(); ++i) parent[i] = i;
  auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  // Keeps the run's index and not its group, since groups are still merging while this list is
  // filled; the root is looked up later, when they are final.
  std::vector<std::pair<size_t, Cell>> crossings;
  for (size_t h = 0; h < across; ++h)
    for (size_t v = across; v < runs.size(); ++v) {
      Cell shared;
      if (runs[h].color != runs[v].color || !Shares(runs[h], runs[v], &shared)) continue;
      size_t rh = root(h), rv = root(v);
      // The higher root is hung under the lower one, so a chain of crossings, such as an H shape,
      // ends up as a single group.
      parent[std::max(rh, rv)] = std::min(rh, rv);
      crossings.push_back({h, shared});
    }

  std::vector<MatchGroup> groups;
  std::vector<int> groupOf(runs.size(), -1);
  for (size_t i = 0; i < runs.size(); ++i) {
    size_t r = root(i);
    if (groupOf[r] < 0) {
      groupOf[r] = static_cast<int>(groups.size());
      groups.push_back({});
      groups.back().color = runs[i].color;
    }
    MatchGroup& g = groups[static_cast<size_t>(groupOf[r])];
    for (Cell c : runs[i].cells) AddUnique(g.cells, c);
    // Only a strictly longer run takes over, so of two equal ones the first wins, and runs across
    // come first. The middle is index size / 2: cell 1 of three, cell 2 of four or five.
    if (static_cast<int>(runs[i].cells.size()) > g.longestRun) {
      g.longestRun = static_cast<int>(runs[i].cells.size());
      g.at = runs[i].cells[runs[i].cells.size() / 2];
      if (g.longestRun == 4) g.creates = runs[i].horizontal ? Special::LineH : Special::LineV;
    }
  }
  // The first crossing overrides the middle chosen above, so an L or T leaves its special at the
  // corner.
  for (auto [run, shared] : crossings) {
    MatchGroup& g = groups[static_cast<size_t>(groupOf[root(run)])];
    if (!g.crossing) g.at = shared;
    g.crossing = true;
  }
  // The choice waits until all runs are merged, because length five beats a crossing and a
  // crossing beats length four. A line special set above survives only with a longest run of
  // exactly four and no crossing.
  for (MatchGroup& g : groups) {
    if (g.longestRun >= 5) g.creates = Special::ColorBomb;
    else if (g.crossing) g.creates = Special::Blast;
    else if (g.longestRun < 4) g.creates = Special::None;
    for (Cell p : preferred)
      if (std::find(g.cells.begin(), g.cells.end(), p) != g.cells.end()) {
        g.at = p;
        break;
      }
  }
  return groups;
}

// The cell that gets the new special is also in the list to clear: the old piece goes first and
// ApplyStep then puts the special in the gap. A colour bomb is given kRainbow, so it stops
// matching the group's colour.
ClearPlan PlanFromMatches(const std::vector<MatchGroup>& groups) {
  ClearPlan plan;
  for (const MatchGroup& g : groups) {
    for (Cell c : g.cells) AddUnique(plan.cells, c);
    if (g.creates == Special::None) continue;
    int8_t color = g.creates == Special::ColorBomb ? kRainbow : static_cast<int8_t>(g.color);
    plan.create.push_back({g.at, Piece{color, g.creates}});
  }
  return plan;
}

namespace {

// The column's cells pieces fall through, top to bottom; holes, crates and chained pieces are
// passed over.
void FlowCells(const Board& board, int x, std::vector<int>& rows) {
  rows.clear();
  for (int y = 0; y < board.height(); ++y)
    if (board.Flows({x, y})) rows.push_back(y);
}

}  // namespace

// Works in two passes: every column is packed downwards first, then the gaps are filled. The
// ingredient's column is chosen in between, since that needs the number of gaps in all columns.
// Passing null for falls skips the record only.
void ApplyGravity(Board& board, int colors, Rng& rng, std::vector<Fall>* falls) {
  colors = std::clamp(colors, 1, kMaxColors);
  std::vector<int> rows;
  std::vector<int> spawnsOf(static_cast<size_t>(board.width()), 0);
  for (int x = 0; x < board.width(); ++x) {
    FlowCells(board, x, rows);
    int write = static_cast<int>(rows.size()) - 1;
    // Going from the bottom up means the target is either the piece's own cell or one already
    // emptied. With flow rows 0, 1, 3 and pieces in 0 and 3, the lower stays, the upper moves to
    // row 1, and write ends at 0, so one gap is left at the top.
    for (int i = write; i >= 0; --i) {
      Cell from{x, rows[static_cast<size_t>(i)]};
      Piece p = board.Get(from);
      if (!p.present()) continue;
      Cell to{x, rows[static_cast<size_t>(write)]};
      if (to != from) {
        board.Set(to, p);
        board.Set(from, {});
        if (falls) falls->push_back({from, to, p});
      }
      --write;
    }
    spawnsOf[static_cast<size_t>(x)] = write + 1;
  }
  // The next ingredient comes down a column that lets it out again, drawn at random (no draw
  // is made on a level without them, so its refills stay as they were).
  int ingredientColumn = -1;
  if (board.ingredientsToCome() > 0 && board.IngredientsOnBoard() < board.ingredientsAtOnce()) {
    std::vector<int> columns;
    for (int x = 0; x < board.width(); ++x)
      if (spawnsOf[static_cast<size_t>(x)] > 0 && board.HasWayOut(x)) columns.push_back(x);
    if (!columns.empty()) ingredientColumn = columns[static_cast<size_t>(rng.Range(0, static_cast<int>(columns.size())))];
  }
  for (int x = 0; x < board.width(); ++x) {
    int spawns = spawnsOf[static_cast<size_t>(x)];
    if (spawns == 0) continue;
    // The list is built again because rows still holds the last column of the first pass.
    FlowCells(board, x, rows);
    for (int j = 0; j < spawns; ++j) {
      Cell to{x, rows[static_cast<size_t>(j)]};
      // The colour is drawn even when an ingredient replaces it, so each new piece costs exactly
      // one draw.
      Piece p{static_cast<int8_t>(rng.Range(0, colors)), Special::None};
      if (x == ingredientColumn && j == 0) {
        p = {kIngredient, Special::None};
        board.TakeIngredientToCome();
      }
      board.Set(to, p);
      // New pieces start stacked above the board in their final order: three of them enter from
      // rows -3, -2 and -1.
      if (falls) falls->push_back({{x, j - spawns}, to, p});
    }
  }
}

namespace {

// Ingredients that have reached the bottom row leave the board; true when one did.
bool LetIngredientsOut(Board& board, CascadeStep& step) {
  bool any = false;
  int y = board.height() - 1;
  for (int x = 0; x < board.width(); ++x) {
    Cell c{x, y};
    Piece p = board.Get(c);
    if (!p.ingredient()) continue;
    board.Set(c, {});
    step.ingredientsOut.push_back(c);
    step.falls.push_back({c, {x, board.height()}, p});
    any = true;
  }
  return any;
}

}  // namespace

CascadeStep ApplyStep(Board& board, const ClearPlan& plan, int chain, int colors, Rng& rng) {
  CascadeStep step;
  step.chain = chain;
  // One flag per cell for this step. It stops specials that reach each other from firing in
  // circles, and limits a cell to one layer of ice however many effects cover it.
  std::vector<uint8_t> done(static_cast<size_t>(board.width()) * board.height(), 0);
  std::vector<uint8_t> crateHit(done.size(), 0);
  auto index = [&](Cell c) { return static_cast<size_t>(c.y) * board.width() + c.x; };
  // Only marks the crate. The layer is taken off after the queue is empty, so the crate keeps its
  // cell closed while the clears run.
  auto hitCrate = [&](Cell c) {
    if (board.Crate(c) > 0) crateHit[index(c)] = 1;
  };
  // The hole test comes first because it also rejects cells off the board, for which index would
  // be out of range.
  auto clear = [&](Cell c, bool fire, std::deque<Cell>& queue) {
    if (board.IsHole(c) || done[index(c)]) return;
    // A special that reaches a crate breaks it as a clear beside it does.
    hitCrate(c);
    Piece p = board.Get(c);
    if (!p.present() || p.ingredient()) return;
    // Set before the chain test, so a second effect in the same step cannot take the piece whose
    // chain has just been broken.
    done[index(c)] = 1;
    if (board.Chained(c)) {
      board.SetChain(c, false);
      step.chainsBroken.push_back(c);
      return;
    }
    step.cleared.push_back({c, p});
    for (Cell d : {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}}) hitCrate(d);
    if (board.Ice(c) > 0) {
      board.SetIce(c, board.Ice(c) - 1);
      step.iceMelted.push_back(c);
    }
    if (fire && p.special != Special::None) {
      // The effect is measured before the piece leaves, so a bomb counts its own board.
      std::vector<Cell> effect = Effect(board, c, p.special);
      step.fired.push_back({c, p.special});
      board.Set(c, {});
      for (Cell e : effect) queue.push_back(e);
      return;
    }
    board.Set(c, {});
  };

  for (auto [c, s] : plan.convert) {
    Piece p = board.Get(c);
    if (p.present()) board.Set(c, {p.color, s});
  }
  std::deque<Cell> queue;
  // The spent cells go first and are marked done. A combined row and column also contain the
  // swapped cells, and without this order their specials would fire as well.
  for (Cell c : plan.spent) clear(c, false, queue);
  for (Cell c : plan.cells) queue.push_back(c);
  // Specials go off in the order they were reached: what one of them hits joins the end of the
  // queue, behind the cells already waiting.
  while (!queue.empty()) {
    Cell c = queue.front();
    queue.pop_front();
    clear(c, true, queue);
  }
  // However many clears reach a crate in one step, it loses one layer.
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Cell c{x, y}; crateHit[index(c)]) {
        // The last layer leaves an open, empty cell, which the gravity below already fills in this
        // same step.
        board.SetCrate(c, board.Crate(c) - 1);
        step.cratesHit.push_back(c);
      }
  for (auto [c, p] : plan.create) {
    // The cell can still be taken: a chained piece in the match lost only its chain and stayed, so
    // no special is put there.
    if (!board.Open(c) || board.Get(c).present()) continue;
    board.Set(c, p);
    step.created.push_back({c, p});
  }
  int obstacles = static_cast<int>(step.cratesHit.size() + step.chainsBroken.size());
  ApplyGravity(board, colors, rng, &step.falls);
  while (LetIngredientsOut(board, step)) ApplyGravity(board, colors, rng, &step.falls);
  // Summed after the last ingredient has left, so all of them count. Four pieces, one special
  // fired and one crate layer in the second step of a cascade give (160 + 200 + 100) * 2 = 920.
  step.score = (static_cast<int>(step.cleared.size()) * kPointsPerPiece +
                static_cast<int>(step.fired.size()) * kPointsPerSpecial + obstacles * kPointsPerObstacle +
                static_cast<int>(step.ingredientsOut.size()) * kPointsPerIngredient) * chain;
  return step;
}

bool AreNeighbours(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// On Match and Combination the pieces stay exchanged and nothing is cleared yet; the caller has to
// apply the returned plan. On the other two results the board is as it was.
SwapResult TrySwap(Board& board, Cell a, Cell b) {
  SwapResult result;
  if (!AreNeighbours(a, b) || !Swappable(board, a) || !Swappable(board, b)) return result;
  Piece pa = board.Get(a), pb = board.Get(b);
  board.Set(a, pb);
  board.Set(b, pa);
  if (Combines(pa, pb)) {
    result.kind = SwapKind::Combination;
    result.plan = CombinationPlan(board, a, b);
    return result;
  }
  // Cell b is named first, so when both swapped cells fall in one group the special appears where
  // the player's piece landed.
  std::vector<MatchGroup> groups = FindMatches(board, {b, a});
  if (groups.empty()) {
    board.Set(a, pa);
    board.Set(b, pb);
    result.kind = SwapKind::SwungBack;
    return result;
  }
  result.kind = SwapKind::Match;
  result.plan = PlanFromMatches(groups);
  return result;
}

// The chain number rises by one each step and multiplies its score. PlaySwap passes 2 because the
// swap's own step was number 1.
std::vector<CascadeStep> ResolveBoard(Board& board, int colors, Rng& rng, int firstChain) {
  std::vector<CascadeStep> steps;
  // A refill can always line up again; the cap only guards against a board that never settles.
  for (int chain = firstChain; chain < firstChain + 200; ++chain) {
    std::vector<MatchGroup> groups = FindMatches(board);
    if (groups.empty()) break;
    steps.push_back(ApplyStep(board, PlanFromMatches(groups), chain, colors, rng));
  }
  return steps;
}

std::vector<CascadeStep> PlaySwap(Board& board, Cell a, Cell b, int colors, Rng& rng) {
  SwapResult swap = TrySwap(board, a, b);
  if (!swap.played()) return {};
  std::vector<CascadeStep> steps{ApplyStep(board, swap.plan, 1, colors, rng)};
  std::vector<CascadeStep> more = ResolveBoard(board, colors, rng, 2);
  steps.insert(steps.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  return steps;
}

bool WouldPlay(Board& board, Cell a, Cell b) {
  if (!AreNeighbours(a, b) || !Swappable(board, a) || !Swappable(board, b)) return false;
  Piece pa = board.Get(a), pb = board.Get(b);
  if (Combines(pa, pb)) return true;
  board.Set(a, pb);
  board.Set(b, pa);
  // Looking at the two cells is enough only when the board had no match before: any new line must
  // then pass through one of them. With a match already elsewhere TrySwap could play a swap that
  // this rejects.
  bool match = MatchesAt(board, a) || MatchesAt(board, b);
  board.Set(a, pa);
  board.Set(b, pb);
  return match;
}

std::optional<std::pair<Cell, Cell>> FindHint(const Board& board) {
  // WouldPlay exchanges the pieces in place while it tests, so it needs a copy it may write to.
  Board work = board;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}})
        if (WouldPlay(work, {x, y}, b)) return std::pair{Cell{x, y}, b};
  return std::nullopt;
}

bool HasMove(const Board& board) { return FindHint(board).has_value(); }

// Looks at the layout and ignores the colours. A single row of four open cells passes, as X X Y X
// becomes a line when the last two swap; a row of three fails, since no fourth cell can supply a
// piece.
bool CanMakeALine(const Board& board) {
  // Lines are made of open cells that can hold a colour; the piece swapped in and the cell it
  // lands on must be free to move.
  auto open = [&](Cell c) { return board.Open(c) && !board.Get(c).ingredient(); };
  auto free = [&](Cell c) { return open(c) && !board.Chained(c); };
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      for (Cell step : {Cell{1, 0}, Cell{0, 1}}) {
        Cell line[3] = {{x, y}, {x + step.x, y + step.y}, {x + 2 * step.x, y + 2 * step.y}};
        if (!open(line[0]) || !open(line[1]) || !open(line[2])) continue;
        for (Cell c : line)
          for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            Cell from{c.x + d.x, c.y + d.y};
            // A chained cell may be part of the line but cannot be the one the swap fills. The
            // source must lie outside the line, or the swap would only reorder the three.
            if (free(c) && free(from) && std::find(std::begin(line), std::end(line), from) == std::end(line)) return true;
          }
      }
  return false;
}

namespace {

// Colours for every empty cell, avoiding a line of three where another colour will do.
void FillColors(Board& board, int colors, Rng& rng) {
  colors = std::clamp(colors, 1, kMaxColors);
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Cell c{x, y};
      if (!board.Open(c) || board.Get(c).present()) continue;
      // One draw picks the starting colour and the rest follow in a circle: with four colours and
      // a start of 3 the order is 3, 0, 1, 2. If every colour makes a line, the drawn one stays.
      int first = rng.Range(0, colors);
      int chosen = first;
      for (int k = 0; k < colors; ++k) {
        int color = (first + k) % colors;
        // The colour is put on the board before it is tested, because MatchesAt reads the piece
        // from the cell.
        board.Set(c, {static_cast<int8_t>(color), Special::None});
        if (!MatchesAt(board, c)) {
          chosen = color;
          break;
        }
      }
      board.Set(c, {static_cast<int8_t>(chosen), Special::None});
    }
}

// The match test comes first because HasMove rests on WouldPlay, which holds only for a board
// without matches.
bool Settled(const Board& board) { return FindMatches(board).empty() && HasMove(board); }

}  // namespace

// When the first filling does not settle, Shuffle also moves plain pieces that were on the board
// before the call.
void FillBoard(Board& board, int colors, Rng& rng) {
  FillColors(board, colors, rng);
  if (!Settled(board)) Shuffle(board, colors, rng);
}

void Shuffle(Board& board, int colors, Rng& rng) {
  std::vector<Cell> cells;
  std::vector<Piece> pieces;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Piece p = board.Get({x, y}); p.present() && p.special == Special::None && !p.ingredient() && board.Flows({x, y})) {
        cells.push_back({x, y});
        pieces.push_back(p);
      }
  // These tries only permute the pieces, so the number of each colour stays the same.
  for (int attempt = 0; attempt < 64; ++attempt) {
    rng.Shuffle(pieces);
    for (size_t i = 0; i < cells.size(); ++i) board.Set(cells[i], pieces[i]);
    if (Settled(board)) return;
  }
  for (int attempt = 0; attempt < 64; ++attempt) {
    // The cells are emptied first because FillColors skips occupied ones. If none of these 64
    // tries settles either, the function returns with the last filling in place, so a caller that
    // needs a move has to ask HasMove.
    for (Cell c : cells) board.Set(c, {});
    FillColors(board, colors, rng);
    if (Settled(board)) return;
  }
}

}  // namespace mg::puzzlematch
