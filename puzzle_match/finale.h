#pragma once
// The show of a level won with moves left: each move left turns a random plain piece into a
// line piece that fires, with its cascades scored as usual; then every special still on the
// board goes off. It is played out on the board at once, so a player who skips the show gets
// the same result as one who watches it.
#include <vector>

#include "puzzle_match/match_board.h"

namespace mg::puzzlematch {

struct FinaleStep {
  CascadeStep step;
  Board after;  // the board once the step is done, for its animation
};

struct FinaleShot {
  Cell at;
  Piece piece;      // what fires there: a new line piece, or a special left on the board
  bool madeForMove;  // a move left made it (the counter goes down)
  std::vector<FinaleStep> steps;
};

std::vector<FinaleShot> PlayFinale(Board& board, int movesLeft, int colors, Rng& rng);
int FinalePoints(const std::vector<FinaleShot>& shots);

}  // namespace mg::puzzlematch
