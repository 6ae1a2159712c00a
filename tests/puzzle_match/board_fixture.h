#pragma once
// Boards written as pictures: one row of text per board row, top first. 'a'..'f' are the
// colours 0..5, '.' an empty cell, '#' a hole, '*' a colour bomb; a special of a colour is
// placed afterwards with Put.
#include <string>
#include <vector>

#include "puzzle_match/match_board.h"

namespace mg::test {

inline puzzlematch::Board BoardOf(const std::vector<std::string>& rows) {
  using namespace puzzlematch;
  int h = static_cast<int>(rows.size());
  int w = h ? static_cast<int>(rows[0].size()) : 0;
  Board board(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (ch == '#') board.SetHole({x, y}, true);
      else if (ch == '*') board.Set({x, y}, {kRainbow, Special::ColorBomb});
      else if (ch >= 'a' && ch <= 'f') board.Set({x, y}, {static_cast<int8_t>(ch - 'a'), Special::None});
    }
  return board;
}

inline std::vector<std::string> Picture(const puzzlematch::Board& board) {
  using namespace puzzlematch;
  std::vector<std::string> rows;
  for (int y = 0; y < board.height(); ++y) {
    std::string row;
    for (int x = 0; x < board.width(); ++x) {
      Piece p = board.Get({x, y});
      if (board.IsHole({x, y})) row += '#';
      else if (!p.present()) row += '.';
      else if (p.special == Special::ColorBomb) row += '*';
      else row += static_cast<char>('a' + p.color);
    }
    rows.push_back(row);
  }
  return rows;
}

inline void Put(puzzlematch::Board& board, puzzlematch::Cell c, puzzlematch::Special s) {
  board.Set(c, {board.Get(c).color, s});
}

}  // namespace mg::test
