#include "puzzle_match/finale.h"

#include <optional>

#include "runtime/rng.h"

namespace mg::puzzlematch {
namespace {

// Cells of pieces that can become a line piece: plain gems free to clear.
std::vector<Cell> PlainCells(const Board& board) {
  std::vector<Cell> cells;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x) {
      Cell c{x, y};
      Piece p = board.Get(c);
      if (board.Flows(c) && p.present() && p.special == Special::None && !p.ingredient() && p.color != kRainbow) cells.push_back(c);
    }
  return cells;
}

std::optional<Cell> FirstSpecial(const Board& board) {
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      if (Piece p = board.Get({x, y}); p.present() && p.special != Special::None) return Cell{x, y};
  return std::nullopt;
}

FinaleShot Fire(Board& board, Cell at, bool forMove, int colors, Rng& rng) {
  FinaleShot shot{at, board.Get(at), forMove, {}};
  ClearPlan plan;
  plan.cells.push_back(at);
  CascadeStep first = ApplyStep(board, plan, 1, colors, rng);
  shot.steps.push_back({std::move(first), board});
  // A refill can always line up again; the cap guards against a board that never settles.
  for (int chain = 2; chain < 200; ++chain) {
    std::vector<MatchGroup> groups = FindMatches(board);
    if (groups.empty()) break;
    CascadeStep step = ApplyStep(board, PlanFromMatches(groups), chain, colors, rng);
    shot.steps.push_back({std::move(step), board});
  }
  return shot;
}

}  // namespace

std::vector<FinaleShot> PlayFinale(Board& board, int movesLeft, int colors, Rng& rng) {
  std::vector<FinaleShot> shots;
  for (int i = 0; i < movesLeft; ++i) {
    std::vector<Cell> cells = PlainCells(board);
    if (cells.empty()) break;
    Cell at = cells[static_cast<size_t>(rng.Range(0, static_cast<int>(cells.size())))];
    Piece p = board.Get(at);
    p.special = rng.Range(0, 2) == 0 ? Special::LineH : Special::LineV;
    board.Set(at, p);
    shots.push_back(Fire(board, at, true, colors, rng));
  }
  // Specials left go off one by one; cascades may make more, so the count is bounded.
  for (int i = 0; i < 100; ++i) {
    std::optional<Cell> at = FirstSpecial(board);
    if (!at) break;
    shots.push_back(Fire(board, *at, false, colors, rng));
  }
  return shots;
}

int FinalePoints(const std::vector<FinaleShot>& shots) {
  int points = 0;
  for (const FinaleShot& shot : shots)
    for (const FinaleStep& s : shot.steps) points += s.step.score;
  return points;
}

}  // namespace mg::puzzlematch
