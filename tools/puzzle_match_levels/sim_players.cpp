#include "tools/puzzle_match_levels/sim_players.h"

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

// Tries every neighbour swap in place and puts the two pieces back, so the board is never
// copied (this runs for every move of every simulated game).
std::vector<Swap> PlayedSwaps(Board& board) {
  std::vector<Swap> swaps;
  for (int y = 0; y < board.height(); ++y)
    for (int x = 0; x < board.width(); ++x)
      for (Cell other : {Cell{x + 1, y}, Cell{x, y + 1}}) {
        Cell cell{x, y};
        Piece mine = board.Get(cell), theirs = board.Get(other);
        SwapResult result = TrySwap(board, cell, other);
        if (!result.played()) continue;
        board.Set(cell, mine);
        board.Set(other, theirs);
        swaps.push_back({cell, other, std::move(result)});
      }
  return swaps;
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
// specials it makes or sets off, and which of them count for a goal still open. Cascades
// after the first clear are luck, so they are not weighed.
int Worth(const Board& board, const Swap& swap, const LevelRun& run) {
  const LevelData& level = run.level();
  int worth = swap.result.kind == SwapKind::Combination ? 120 : 0;
  for (const auto& [cell, piece] : swap.result.plan.create) worth += SpecialWorth(piece.special);
  bool scoreOnly = level.collect.empty() && !level.clearIce;
  for (Cell c : swap.result.plan.cells) {
    Piece p = swap.After(board, c);
    worth += 2;
    if (p.special != Special::None) worth += 25;
    if (scoreOnly) worth += 3;
    if (run.iceLeft() > 0 && board.Ice(c) > 0) worth += 12;
    for (size_t i = 0; i < level.collect.size(); ++i)
      if (run.CollectLeft(i) > 0 && p.special == Special::None && p.color == level.collect[i].color) worth += 8;
  }
  // Swaps low on the board shake more pieces loose.
  return worth * 4 + swap.a.y / 3;
}

}  // namespace

GameResult PlayLevel(const LevelData& level, Player player, uint64_t seed) {
  Rng rng(seed);
  Board board = level.MakeBoard();
  FillBoard(board, level.colors, rng);
  LevelRun run(level, board);
  while (!run.GoalsMet() && !run.OutOfMoves()) {
    std::vector<Swap> swaps = PlayedSwaps(board);
    if (swaps.empty()) break;
    size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(swaps.size())));
    if (player == Player::Greedy) {
      int best = Worth(board, swaps[pick], run);
      for (size_t i = 0; i < swaps.size(); ++i) {
        int worth = Worth(board, swaps[i], run);
        if (worth > best) best = worth, pick = i;
      }
    }
    for (const CascadeStep& step : PlaySwap(board, swaps[pick].a, swaps[pick].b, level.colors, rng)) run.CountStep(step);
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
