#include "tools/puzzle_match_levels/sim_players.h"

#include <optional>
#include <utility>
#include <vector>

#include "puzzle_match/level_run.h"
#include "puzzle_match/match_board.h"
#include "runtime/rng.h"

namespace mg::puzzlematch::sim {
namespace {

struct Swap {
  Cell a, b;
  SwapResult result;
  // The piece on a cell once the two are swapped, before anything clears.
  Piece After(const Board& board, Cell c) const {
    return board.Get(c == a ? b : c == b ? a : c);
  }
};

// Every pair of neighbours, each once.
std::vector<std::pair<Cell, Cell>> Neighbours(const Board& board) {
  std::vector<std::pair<Cell, Cell>> pairs;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      for (Cell other : {Cell{x + 1, y}, Cell{x, y + 1}})
        if (board.InBounds(other)) pairs.push_back({{x, y}, other});
  return pairs;
}

// Tries a swap in place and puts the two pieces back, so the board is never copied (this runs
// for many swaps of every move of every simulated game).
std::optional<Swap> Played(Board& board, Cell a, Cell b) {
  // Most swaps play nothing: they are told apart without planning them.
  if (!WouldPlay(board, a, b)) return std::nullopt;
  Piece pa = board.Get(a), pb = board.Get(b);
  SwapResult result = TrySwap(board, a, b);
  if (!result.played()) return std::nullopt;
  board.Set(a, pa);
  board.Set(b, pb);
  return Swap{a, b, std::move(result)};
}

int SpecialWorth(Special s) {
  switch (s) {
    case Special::ColorBomb: return 60;
    case Special::Blast: return 40;
    case Special::LineH:
    case Special::LineV: return 30;
    case Special::None: break;
  }
  return 0;
}

// What a good player sees on the board before the swap: the pieces it clears at once, the
// specials it makes or sets off, and which of them count for a goal still open (goal pieces,
// ice and chains under them, crates beside them, ingredients above them). Cascades
// after the first clear are luck, so they are not weighed.
int Worth(const Board& board, const Swap& swap, const LevelRun& run) {
  const LevelData& level = run.level();
  int worth = swap.result.kind == SwapKind::Combination ? 120 : 0;
  for (const auto& [cell, piece] : swap.result.plan.create) worth += SpecialWorth(piece.special);
  bool scoreOnly = level.collect.empty() && !level.clearIce && !level.clearCrates && !level.clearChains && level.ingredients == 0;
  bool crates = run.cratesLeft() > 0 && level.clearCrates;
  bool ingredients = run.IngredientsLeft() > 0;
  for (Cell c : swap.result.plan.cells) {
    Piece p = swap.After(board, c);
    worth += 2;
    if (p.special != Special::None) worth += 25;
    if (scoreOnly) worth += 3;
    if (run.iceLeft() > 0 && board.Ice(c) > 0) worth += 12;
    if (level.clearChains && board.Chained(c)) worth += 12;
    if (crates)
      for (Cell d : {Cell{c.x + 1, c.y}, Cell{c.x - 1, c.y}, Cell{c.x, c.y + 1}, Cell{c.x, c.y - 1}})
        if (board.Crate(d) > 0) worth += 6;
    // A clear under an ingredient lets it fall.
    if (ingredients)
      for (int y = c.y - 1; y >= 0; --y)
        if (board.Get({c.x, y}).ingredient()) {
          worth += 8;
          break;
        }
    for (size_t i = 0; i < level.collect.size(); ++i)
      if (run.CollectLeft(i) > 0 && p.special == Special::None && p.color == level.collect[i].color) worth += 8;
  }
  // Moving an ingredient down a row by the swap itself.
  if (ingredients && board.Get(swap.a).ingredient() && swap.b.y > swap.a.y) worth += 10;
  if (ingredients && board.Get(swap.b).ingredient() && swap.a.y > swap.b.y) worth += 10;
  // Swaps low on the board shake more pieces loose.
  return worth * 4 + swap.a.y / 3;
}

}  // namespace

GameResult PlayLevel(const LevelData& level, Player player, uint64_t seed) {
  Rng rng(seed);
  Board board = level.MakeBoard();
  FillBoard(board, level.colors, rng);
  LevelRun run(level, board);
  std::vector<std::pair<Cell, Cell>> pairs = Neighbours(board);
  while (!run.GoalsMet() && !run.OutOfMoves()) {
    // In a random order, so the first played swap is a random one and the greedy player's
    // ties fall at random.
    rng.Shuffle(pairs);
    std::optional<Swap> pick;
    int best = 0;
    for (auto [a, b] : pairs) {
      std::optional<Swap> swap = Played(board, a, b);
      if (!swap) continue;
      if (player == Player::Random) {
        pick = std::move(swap);
        break;
      }
      int worth = Worth(board, *swap, run);
      if (!pick || worth > best) best = worth, pick = std::move(swap);
    }
    if (!pick) break;
    for (const CascadeStep& step : PlaySwap(board, pick->a, pick->b, level.colors, rng)) run.CountStep(step);
    run.UseMove();
    if (!HasMove(board)) Shuffle(board, level.colors, rng);
  }
  GameResult result;
  result.won = run.GoalsMet();
  if (result.won) {
    result.movesLeft = run.movesLeft();
    run.AwardMovesLeft();
  }
  result.score = run.score();
  result.stars = result.won ? run.Stars() : 0;
  return result;
}

}  // namespace mg::puzzlematch::sim
