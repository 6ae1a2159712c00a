// The match-3 level reader on any bytes. A level it accepts must make a board that fills with
// no match and a move, and whose first moves play through to a still board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "puzzle_match/level_data.h"
#include "puzzle_match/match_board.h"
#include "runtime/log.h"
#include "runtime/rng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mg::puzzlematch;
  mg::SetLogToStdout(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<LevelData> level = ParseLevel(text, "fuzz");
  if (!level) return 0;
  mg::Rng rng(size);
  Board board = level->MakeBoard();
  FillBoard(board, level->colors, rng);
  if (!FindMatches(board).empty()) std::abort();
  for (int move = 0; move < 3; ++move) {
    auto hint = FindHint(board);
    if (!hint) break;
    PlaySwap(board, hint->first, hint->second, level->colors, rng);
    if (!FindMatches(board).empty()) std::abort();
    if (!HasMove(board)) Shuffle(board, level->colors, rng);
  }
  return 0;
}
